#!/usr/bin/env bash
# Starts the real program in an X server of its own away from its game
# folder: with -C it opens that folder's options and saves them there; in a
# folder that is no game folder (a home with its own Scripts of shell
# scripts) it asks for the game folder, refuses one that is none, remembers
# the chosen one for the next start, and ends with code 3 when the player
# cancels.
#   game_folder_end_to_end.sh PROGRAM SAMPLE_GAME_FOLDER
set -euo pipefail

program=$(realpath "$1")
sample=$(realpath "$2")
folder_title='^Choose the game folder \(the one holding Scripts.Content\)$'
refusal_title='^Not a game folder$'

source "$(dirname "$0")/x_session.sh"

# The remembered game folder lives in the scratch folder, not the user's.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config"
mkdir -p "$HOME"
remembered="$XDG_CONFIG_HOME/drelvane-config/GameFolder"

screenshot() {  # window name
  if command -v xwd >/dev/null && command -v xwdtopnm >/dev/null && command -v pnmtopng >/dev/null; then
    xwd -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"${SCREENSHOTS:-$scratch}/$2.png" 2>/dev/null || true
  fi
}

# -C from another folder: the dialog shows the game folder's options, and
# Save writes them there, the loaded values with the edit.
game="$scratch/game"
new_game_folder "$game"
option_file="$game/Scripts/Content/GameOptions"
env -u DISPLAY "$program" -C "$game" --set "shadow=Big 2x" full_screen=yes >/dev/null || fail "--set failed"
elsewhere="$scratch/elsewhere"
mkdir "$elsewhere"
start_program "$elsewhere" -C "$game"
wait_for "the window \"$title\"" visible_window "$title"
window=$(visible_window "$title")
screenshot "$window" dash-C
gamma_row=4
click_value "$window" $gamma_row
sleep 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 "0.5"
xdotool key --clearmodifiers Return
sleep 1
act_until "Save to write the edited options" 'click_save "$window"' \
  grep -q "phase = 0.5;" "$option_file"
close_main_dialog
[ "$(record_of "$option_file" OPTION_GAMMA)" = "type = OPTION_GAMMA;phase = 0.5;" ] || fail "Gamma: $(record_of "$option_file" OPTION_GAMMA)"
[[ "$(record_of "$option_file" OPTION_SHADOW)" == "type = OPTION_SHADOW;number = 4;"* ]] || fail "the loaded Shadows was lost"
[ "$(record_of "$option_file" OPTION_FULL_SCREEN)" = "type = OPTION_FULL_SCREEN;flag = true;" ] || fail "the loaded Full screen was lost"
[ -z "$(ls -A "$elsewhere")" ] || fail "the starting folder got files: $(ls -A "$elsewhere")"
[ ! -e "$remembered" ] || fail "-C was remembered as a choice"
echo "ok: -C opened the game folder's options and saved them there"

# Types a folder into the open folder dialog and accepts it.
choose_folder() {  # folder
  local dialog
  dialog=$(visible_window "$folder_title") || return 1
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key --clearmodifiers Return
}

# A home with the user's own Scripts: the folder dialog, in English; a folder
# that is no game folder is refused, the game folder is taken and remembered.
user_home="$scratch/user-home"
mkdir -p "$user_home/Scripts"
echo '#!/bin/sh' >"$user_home/Scripts/backup.sh"
home_files=$(cd "$user_home" && find . | sort)
start_program "$user_home"
wait_for "the folder dialog" visible_window "$folder_title"
screenshot "$(visible_window "$folder_title")" folder-dialog
act_until "the refusal of a folder that is no game folder" 'choose_folder "$elsewhere"' visible_window "$refusal_title"
screenshot "$(visible_window "$refusal_title")" refusal
grep -qF 'holds no Scripts\Content folder' "$scratch/program.err" || fail "the refusal was not written to the error stream"
refusal_gone() { ! visible_window "$refusal_title"; }
act_until "the refusal to take the answer" \
  'box=$(visible_window "$refusal_title") && xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Return' \
  refusal_gone
wait_for "the folder dialog again" visible_window "$folder_title"
act_until "the window \"$title\" of the chosen folder" 'choose_folder "$game"' visible_window "$title"
[ "$(cat "$remembered")" = "$game" ] || fail "remembered: $(cat "$remembered" 2>/dev/null)"
close_main_dialog
[ "$(cd "$user_home" && find . | sort)" = "$home_files" ] || fail "the home got files: $(cd "$user_home" && find . | sort)"
echo "ok: the folder dialog refused a folder that is no game folder and took and remembered the game folder"

# The next start anywhere opens the remembered game folder without asking.
start_program "$user_home"
wait_for "the window \"$title\" of the remembered folder" visible_window "$title"
! visible_window "$folder_title" >/dev/null || fail "the folder dialog was shown for a remembered folder"
close_main_dialog
echo "ok: the remembered game folder was opened at the next start"

# A remembered folder that lost its Scripts: asked again; Cancel ends with code 3.
rm -rf "$game/Scripts"
start_program "$user_home"
wait_for "the folder dialog" visible_window "$folder_title"
dialog=$(visible_window "$folder_title")
act_until "Cancel to end the program" \
  'program_ended || { xdotool windowfocus --sync "$dialog" && xdotool key --clearmodifiers Escape; }' program_ended
expect_exit 3
grep -q "no game folder was chosen" "$scratch/program.err" || fail "Cancel said nothing on the error stream"
echo "ok: Cancel in the folder dialog ended the program with code 3"
