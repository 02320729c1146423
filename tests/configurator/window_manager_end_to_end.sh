#!/usr/bin/env bash
# Starts the real program under a window manager (openbox), which frames its
# windows some time after they are shown, in an X server of its own, and acts
# with real input: Shift+Insert in a value's edit box with nothing on the
# clipboard, or with a clipboard whose owner has gone, leaves the program and
# the edit alone, in the main dialog and in the library editor, and pasted
# text goes in; the library editor opens again exactly where OK closed it, and
# a saved rectangle larger than the screen opens with the whole window on it.
#   window_manager_end_to_end.sh PROGRAM SAMPLE_GAME_FOLDER
set -euo pipefail

program=$1
sample=$2

source "$(dirname "$0")/x_session.sh"
start_window_manager

# Rows of the library editor under its top row "Библиотека", which lies 35
# pixels below the client area's top; the value column is the right half.
gamma_row=9 map_detail_row=10 particles_row=16
click_editor_value() {  # row
  local X Y WIDTH HEIGHT
  client_geometry "$editor"
  xdotool mousemove --sync $((X + WIDTH * 3 / 4)) $((Y + 35 + 18 * $1)) click 1
  sleep 1
}
keys() { xdotool key --clearmodifiers --delay 150 "$@"; sleep 1; }
# A crash shows its report while the process still runs, and writes its log.
still_running() {  # after what, game folder
  sleep 1
  ! program_ended || fail "the program ended after $1"
  [ ! -e "$2/XErrH.log" ] || fail "the program crashed after $1: $(head -n 3 "$2/XErrH.log" | tr -d '\r')"
}

game="$scratch/game"
new_game_folder "$game"
option_file="$game/Scripts/Content/GameOptions"
state_file="$game/Scripts/TreeControlSetups/GameOptions"

# A paste with nothing on the clipboard (no program ever owned it) leaves the
# selected value, which typing then replaces; a value copied in one edit box
# is pasted over the value of another.
start_editor "$game"
click_editor_value $gamma_row
keys shift+Insert
still_running "Shift+Insert with an empty clipboard" "$game"
xdotool type --delay 50 "0.5"
keys Return
click_editor_value $particles_row
keys ctrl+a ctrl+c Escape
click_editor_value $map_detail_row
keys shift+Insert Return
act_until "OK to end the program" 'program_ended || click_editor_ok' program_ended
expect_exit 0
[ "$(record_of "$option_file" OPTION_GAMMA)" = "type = OPTION_GAMMA;phase = 0.5;" ] ||
  fail "the value typed after the paste was stored as: $(record_of "$option_file" OPTION_GAMMA)"
[ "$(record_of "$option_file" OPTION_MAP_LEVEL_LOD)" = "type = OPTION_MAP_LEVEL_LOD;phase = 0.8;" ] ||
  fail "the pasted value was stored as: $(record_of "$option_file" OPTION_MAP_LEVEL_LOD)"
echo "ok: a paste from an empty clipboard left the edit alone, copied text was pasted"

# The program that copied has ended: the clipboard has no owner now.
start_editor "$game"
click_editor_value $gamma_row
keys shift+Insert
still_running "Shift+Insert with a clipboard whose owner had gone" "$game"
xdotool type --delay 50 "0.25"
keys Return
act_until "OK to end the program" 'program_ended || click_editor_ok' program_ended
expect_exit 0
[ "$(record_of "$option_file" OPTION_GAMMA)" = "type = OPTION_GAMMA;phase = 0.25;" ] ||
  fail "the value typed after the paste was stored as: $(record_of "$option_file" OPTION_GAMMA)"
echo "ok: a paste from a clipboard without owner left the edit alone"

# The main dialog's edit box alike.
main="$scratch/main"
new_game_folder "$main"
start_program "$main"
wait_for "the main dialog" visible_window "$title"
window=$(visible_window "$title")
click_value "$window" 4  # Gamma
sleep 1
keys shift+Insert
still_running "Shift+Insert in the main dialog" "$main"
xdotool type --delay 50 "0.75"
keys Return
act_until "Save to write the edited options" 'click_save "$window"' test -s "$main/Scripts/Content/GameOptions"
close_main_dialog
[ "$(record_of "$main/Scripts/Content/GameOptions" OPTION_GAMMA)" = "type = OPTION_GAMMA;phase = 0.75;" ] ||
  fail "the main dialog stored: $(record_of "$main/Scripts/Content/GameOptions" OPTION_GAMMA)"
echo "ok: a paste from an empty clipboard left the main dialog's edit alone"

# The state file keeps the window's outer rectangle, its frame included; it
# opens there again, also after it was resized and moved.
# Opens the editor and sets rect to where it is once the window manager has
# framed it and the program has fitted it to the frame.
open_editor() {
  start_editor "$game"
  sleep 2
  rect=$(frame_rect "$editor")
}
ok_and_end() {
  act_until "OK to end the program" 'program_ended || click_editor_ok' program_ended
  expect_exit 0
}
saved_rect() { od -A n -t d4 -N 16 "$state_file" | xargs; }
open_editor
xdotool windowsize --sync "$editor" 700 520
xdotool windowmove --sync "$editor" 120 60
sleep 1
closed=$(frame_rect "$editor")
ok_and_end
[ "$(saved_rect)" = "$closed" ] || fail "OK saved $(saved_rect) for a window at $closed"
for opening in 1 2 3; do
  open_editor
  [ "$rect" = "$closed" ] || fail "opening $opening after OK: the window is at $rect, not at $closed"
  ok_and_end
  [ "$(saved_rect)" = "$closed" ] || fail "opening $opening saved $(saved_rect), not $closed"
done
echo "ok: the editor opened where OK closed it, three times: $closed"

# A saved rectangle far larger than the screen opens with the whole window
# on the screen, OK and Cancel included.
int32_bytes() {  # value...: little-endian, as the state file holds them
  local value
  for value; do
    value=$((value & 0xFFFFFFFF))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((value & 255)) $((value >> 8 & 255)) $((value >> 16 & 255)) $((value >> 24)))"
  done
}
{ int32_bytes -500 -400 3000 2500; tail -c +17 "$state_file"; } >"$scratch/state"
mv "$scratch/state" "$state_file"
[ "$(saved_rect)" = "-500 -400 3000 2500" ] || fail "the state file was not prepared: $(saved_rect)"
open_editor
read -r left top right bottom <<<"$rect"
screen=$(xwininfo -root)
screen_width=$(awk '/^ *Width:/ { print $NF }' <<<"$screen")
screen_height=$(awk '/^ *Height:/ { print $NF }' <<<"$screen")
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le "$screen_width" ] && [ "$bottom" -le "$screen_height" ] ||
  fail "a saved rectangle larger than the screen opened at $left $top $right $bottom on a screen of $screen_width x $screen_height"
act_until "OK to end the program" 'program_ended || click_editor_ok' program_ended
expect_exit 0
echo "ok: a saved rectangle larger than the screen opened on the screen and OK could be clicked"
