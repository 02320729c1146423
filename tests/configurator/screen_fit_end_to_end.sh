#!/usr/bin/env bash
# Starts the real program under a window manager on a screen of the given
# size at the given scale factor: the main dialog's frame, title bar and
# buttons included, lies inside the screen; the window's class is the
# desktop entry's id.
#   screen_fit_end_to_end.sh PROGRAM SAMPLE_GAME_FOLDER WIDTHxHEIGHT SCALE
set -euo pipefail

program=$1
sample=$2
screen_size=$3
export QT_SCALE_FACTOR=$4

source "$(dirname "$0")/x_session.sh"
start_window_manager

game="$scratch/game"
new_game_folder "$game"
start_program "$game"
wait_for "the main dialog" visible_window "$title"
window=$(visible_window "$title")
# The window manager frames it, then the program fits the frame.
sleep 3
read -r left top right bottom <<<"$(frame_rect "$window")"
screen_width=${screen_size%x*}
screen_height=${screen_size#*x}
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_width" ] && [ "$bottom" -le "$screen_height" ] ||
  fail "the main dialog's frame is at $left $top $right $bottom on a screen of $screen_size at scale $QT_SCALE_FACTOR"
echo "ok: the main dialog's frame $left $top $right $bottom lies on the screen of $screen_size at scale $QT_SCALE_FACTOR"

# WM_CLASS holds the instance (the program's name) and then the class.
wm_class=$(xprop -id "$window" WM_CLASS)
[[ "$wm_class" == *', "io.drelvane.Config"' ]] ||
  fail "the window's class is not the desktop entry's id: $wm_class"
echo "ok: $wm_class"

# Openbox closes the window with Alt+F4, as the title bar's close box does.
act_until "Alt+F4 to end the program" 'program_ended || xdotool key --window "$window" alt+F4' program_ended
expect_exit 0
echo "ok: the program ended"
