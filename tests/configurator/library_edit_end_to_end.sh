#!/usr/bin/env bash
# Starts the real program with the option library's switch in an X server of
# its own and answers its editor dialog with real input: OK saves the library
# and remembers the dialog's state, Cancel changes nothing, and a library that
# cannot be saved ends the program with code 1.
#   library_edit_end_to_end.sh PROGRAM SAMPLE_GAME_FOLDER OPTION_FILE_WITH_PRESET
set -euo pipefail

program=$1
sample=$2
with_preset=$3
# Generous: a loaded two-core machine, perhaps a sanitizer build.
patience=90

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/x_session.sh"

editor_title='^Editing "Scripts\\TreeControlSetups\\GameOptions"$'
visible_window() { xdotool search --onlyvisible --name "$1" | head -n 1 | grep .; }
start_editor() {  # game folder
  (cd "$1" && exec "$program" -GameOptions) >"$scratch/program.out" 2>"$scratch/program.err" &
  app_pid=$!
  wait_for "the library editor" visible_window "$editor_title"
  editor=$(visible_window "$editor_title")
}
# Keys go to the dialog's focus: OK has it when the dialog opens; Escape is Cancel.
press() {  # key
  xdotool windowfocus --sync "$editor" && xdotool key --clearmodifiers "$1"
}
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
expect_exit() {  # code
  wait_for "the program to end" program_ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq "$1" ] || { cat "$scratch/program.err" >&2; fail "the program exited with $status, not $1"; }
}

# A game folder with one preset and no editor state yet.
game="$scratch/game"
cp -R "$sample" "$game"
rm -f "$game/Scripts/Content/.gitkeep"
option_file="$game/Scripts/Content/GameOptions"
state_file="$game/Scripts/TreeControlSetups/GameOptions"
cp "$with_preset" "$option_file"
[ ! -e "$game/Scripts/TreeControlSetups" ] || fail "the game folder has editor state before the edit"

# OK: the library is saved, presets included, and the dialog's state is kept
# in a folder made for it.
start_editor "$game"
# TO DO once the container commands are merged: add a preset with a name and
# one option by keys instead of starting with one (End selects the preset
# container, Shift+Insert appends an element, Right and Down reach its name,
# Enter edits it; "значения" takes an option the same way), then check the new
# preset in the option file as the one below is checked.
act_until "OK to end the program" 'program_ended || press Return' program_ended
expect_exit 0
grep -q 'name = "Quiet";' "$option_file" || fail "the preset's name is not in the option file"
grep -q 'type = OPTION_SHADOW;' "$option_file" || fail "the preset's option is not in the option file"
cmp -s "$option_file" "$with_preset" || fail "OK changed a library that was not edited"
[ -f "$state_file" ] || fail "OK wrote no state file"
# The window rectangle, then the row count and one byte per row.
[ "$(stat -c %s "$state_file")" -ge 20 ] || fail "the state file is too short"
echo "ok: OK saved the library with its preset and wrote the editor's state"

# Cancel: nothing is written, and the program still ends with 0.
saved_state=$(mktemp -p "$scratch")
cp "$state_file" "$saved_state"
touch -d '2000-01-01' "$option_file"
before=$(stat -c %Y "$option_file")
start_editor "$game"
act_until "Cancel to end the program" 'program_ended || press Escape' program_ended
expect_exit 0
cmp -s "$option_file" "$with_preset" || fail "Cancel changed the option file"
[ "$(stat -c %Y "$option_file")" -eq "$before" ] || fail "Cancel wrote the option file"
cmp -s "$state_file" "$saved_state" || fail "Cancel wrote the state file"
echo "ok: Cancel changed nothing and ended with 0"

# A library that cannot be saved (its folder is a file): the writer's report,
# then exit code 1.
blocked="$scratch/blocked"
cp -R "$sample" "$blocked"
rm -rf "$blocked/Scripts/Content"
echo "not a folder" >"$blocked/Scripts/Content"
start_editor "$blocked"
act_until "OK to take the edit" 'visible_window "ASSERTION FAILURE..." || program_ended || press Return' \
  eval 'visible_window "ASSERTION FAILURE..." || program_ended'
answer_box() {  # Retry, the box's default: go on
  local box
  box=$(visible_window "ASSERTION FAILURE...") || return 0
  xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Return
}
act_until "the program to end after the report" 'answer_box' program_ended
expect_exit 1
grep -q "Scripts.Content.GameOptions" "$scratch/program.err" || fail "the report names no option file"
[ "$(cat "$blocked/Scripts/Content")" = "not a folder" ] || fail "the blocking file was changed"
echo "ok: a library that could not be saved ended the program with 1"
