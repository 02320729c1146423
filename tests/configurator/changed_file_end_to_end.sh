#!/usr/bin/env bash
# The real program in an X server of its own: a launcher's --set while the
# main dialog is open, then Save. The question comes; Overwrite (Return, the
# default button) writes the dialog's options, Reload (Escape is Cancel;
# Reload is reached with the keyboard) keeps the launcher's.
#   changed_file_end_to_end.sh PROGRAM SAMPLE_GAME_FOLDER
set -euo pipefail

program=$1
sample=$2

source "$(dirname "$0")/x_session.sh"

question="^Option file changed$"
music() { record_of "$1/Scripts/Content/GameOptions" OPTION_MUSIC_VOLUME; }

# The dialog open on a saved store, and a launcher's change behind its back.
open_and_change() {  # folder
  new_game_folder "$1"
  "$program" -C "$1" --set music_volume=1 || fail "the first --set failed"
  start_program "$1"
  wait_for "the window \"$title\"" visible_window "$title"
  window=$(visible_window "$title")
  "$program" -C "$1" --set music_volume=0.3 || fail "the launcher's --set failed"
  [ "$(music "$1")" = "type = OPTION_MUSIC_VOLUME;phase = 0.3;" ] || fail "the launcher's change is not in the file"
  act_until "Save to ask about the changed file" 'visible_window "$question" || click_save "$window"' \
    visible_window "$question"
  grep -qF "The option file was changed by another program since it was opened." "$scratch/program.err" ||
    fail "the question does not say what happened"
  box=$(visible_window "$question")
}

overwrite="$scratch/overwrite"
open_and_change "$overwrite"
xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Return
wait_for "the question to go" bash -c "! xdotool search --onlyvisible --name '$question' | grep -q ."
wait_for "the dialog's options in the file" bash -c \
  "grep -A1 OPTION_MUSIC_VOLUME '$overwrite/Scripts/Content/GameOptions' | grep -q 'phase = 1.;'"
close_main_dialog "$window"
echo "ok: Overwrite wrote the dialog's options over the launcher's"

reload="$scratch/reload"
open_and_change "$reload"
# Overwrite, Reload, Cancel: Tab goes from the default button to Reload.
xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Tab space
wait_for "the note that the edits were dropped" grep -qF "the changes made in this window were dropped" "$scratch/program.err"
note=$(visible_window "$question")
xdotool windowfocus --sync "$note" && xdotool key --clearmodifiers Return
[ "$(music "$reload")" = "type = OPTION_MUSIC_VOLUME;phase = 0.3;" ] || fail "Reload did not keep the launcher's change"
close_main_dialog "$window"
[ "$(music "$reload")" = "type = OPTION_MUSIC_VOLUME;phase = 0.3;" ] || fail "Close after Reload wrote over the launcher's change"
echo "ok: Reload kept the launcher's change and the dialog closed without asking"
