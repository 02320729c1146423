#!/usr/bin/env bash
# Starts the real program with the option library's switch in an X server of
# its own and answers its editor dialog with real input: OK saves a preset
# added by keys and remembers the dialog's state, and one whose name was typed
# without Return, Cancel changes nothing, OK
# without an edit leaves numbers outside the tool's lists as they were, a
# right-click acts on the row clicked, and a library that cannot be saved is
# reported, and Cancel ends the program with code 1.
#   library_edit_end_to_end.sh PROGRAM SAMPLE_GAME_FOLDER
set -euo pipefail

program=$1
sample=$2

source "$(dirname "$0")/x_session.sh"

# Keys go to the dialog's focus: OK has it when the dialog opens; Escape is Cancel.
press() {  # key
  xdotool windowfocus --sync "$editor" && xdotool key --clearmodifiers "$1"
}

# A game folder without an option file (the library's defaults, no presets)
# and without editor state.
game="$scratch/game"
new_game_folder "$game"
option_file="$game/Scripts/Content/GameOptions"
state_file="$game/Scripts/TreeControlSetups/GameOptions"
[ ! -e "$game/Scripts/TreeControlSetups" ] || fail "the game folder has editor state before the edit"

# OK: a preset added by keys is saved, and the dialog's state is kept in a
# folder made for it.
start_editor "$game"
# Room for the rows; the state file keeps this size.
xdotool windowsize --sync "$editor" 600 700
client_geometry "$editor"
# A click on the top row ("Библиотека") gives the rows the keyboard.
xdotool mousemove --sync $((X + 60)) $((Y + 35)) click 1
sleep 1
keys() { xdotool key --clearmodifiers --delay 150 "$@"; sleep 1; }
# The last row is the preset container; Shift+Insert appends a preset, whose
# first row is its name.
keys End shift+Insert Down Return
keys ctrl+a
xdotool type --delay 50 "Night"
keys Return
# Its option records ("значения"): one appended, opened, and its value
# changed from Yes to No in the drop-down.
keys Down shift+Insert Right Down Down space
keys Down Return
act_until "OK to end the program" \
  'program_ended || click_editor_ok' program_ended
expect_exit 0
preset=$(tr -d '\r\t\n' <"$option_file" | grep -o 'presets = {1;{name = "Night";preset = {1;{type = OPTION_[A-Z_]*;flag = false;}};}};') ||
  fail "the option file has no preset \"Night\" with one option: $(tr -d '\r\t\n' <"$option_file" | grep -o 'presets = .*')"
[ -f "$state_file" ] || fail "OK wrote no state file"
# The window rectangle, then the row count and one byte per row.
[ "$(stat -c %s "$state_file")" -ge 20 ] || fail "the state file is too short"
echo "ok: OK saved the preset added by keys and wrote the editor's state"

# A preset name typed without Return counts for OK.
typed="$scratch/typed"
new_game_folder "$typed"
typed_file="$typed/Scripts/Content/GameOptions"
start_editor "$typed"
xdotool windowsize --sync "$editor" 600 700
eval "$(xdotool getwindowgeometry --shell "$editor")"
xdotool mousemove --sync $((X + 60)) $((Y + 35)) click 1
sleep 1
keys End shift+Insert Down Return
keys ctrl+a
xdotool type --delay 50 "Dawn"
sleep 1
act_until "OK to end the program" \
  'program_ended || xdotool mousemove --sync $((X + WIDTH - 150)) $((Y + HEIGHT - 20)) click 1' program_ended
expect_exit 0
tr -d '\r\t\n' <"$typed_file" | grep -q 'presets = {1;{name = "Dawn";' ||
  fail "the name typed without Return was not saved: $(tr -d '\r\t\n' <"$typed_file" | grep -o 'presets = .*')"
echo "ok: OK saved a preset name typed without Return"

# Cancel: nothing is written, and the program still ends with 0.
saved_state=$(mktemp -p "$scratch")
cp "$state_file" "$saved_state"
saved_options=$(mktemp -p "$scratch")
cp "$option_file" "$saved_options"
touch -d '2000-01-01' "$option_file"
before=$(stat -c %Y "$option_file")
start_editor "$game"
act_until "Cancel to end the program" 'program_ended || press Escape' program_ended
expect_exit 0
cmp -s "$option_file" "$saved_options" || fail "Cancel changed the option file"
[ "$(stat -c %Y "$option_file")" -eq "$before" ] || fail "Cancel wrote the option file"
cmp -s "$state_file" "$saved_state" || fail "Cancel wrote the state file"
echo "ok: Cancel changed nothing and ended with 0"

# Numbers the tool's lists do not hold, as the game may store them (texture
# detail 7, shadows 9): OK at once ends with 0 and leaves the file as it was,
# byte for byte and unwritten.
odd="$scratch/odd"
cp -R "$game" "$odd"
odd_file="$odd/Scripts/Content/GameOptions"
sed -i -e '/type = OPTION_TEXTURE_DETAIL_LEVEL;/{n;s/number = [0-9]*;/number = 7;/}' \
  -e '/type = OPTION_SHADOW;/{n;s/number = [0-9]*;/number = 9;/}' "$odd_file"
grep -q 'number = 7;' "$odd_file" && grep -q 'number = 9;' "$odd_file" || fail "the option file was not prepared"
odd_options=$(mktemp -p "$scratch")
cp "$odd_file" "$odd_options"
touch -d '2000-01-01' "$odd_file"
before=$(stat -c %Y "$odd_file")
start_editor "$odd"
act_until "OK to end the program" 'program_ended || press Return' program_ended
expect_exit 0
cmp -s "$odd_file" "$odd_options" ||
  fail "OK changed the option file: $(diff "$odd_options" "$odd_file" | tr -d '\r' | head -n 8)"
[ "$(stat -c %Y "$odd_file")" -eq "$before" ] || fail "OK wrote an option file that had no edit"
echo "ok: numbers outside the lists survived OK untouched"

# A right-click acts on the row clicked: with the first of a preset's two
# records selected, a right-click on the second and "Delete element" (the
# menu's last entry) deletes the second, and OK saves the first alone.
clicked="$scratch/clicked"
new_game_folder "$clicked"
clicked_file="$clicked/Scripts/Content/GameOptions"
printf '%s\r\n' 'Version = 0;' 'GameOptions = {' '	options_ = {' '		0;' '	};' '	presets = {' '		1;' '		{' \
  '			name = "Night";' '			preset = {' '				2;' '				{' '					type = OPTION_SHADOW;' '					number = 1;' \
  '				},' '				{' '					type = OPTION_FULL_SCREEN;' '					flag = true;' '				}' '			};' '		}' '	};' '};' >"$clicked_file"
start_editor "$clicked"
client_geometry "$editor"
xdotool mousemove --sync $((X + 60)) $((Y + 35)) click 1
sleep 1
# Down to the second record scrolls the tree to its end; Up selects the first,
# and the second stays the last row, at a place fixed by the dialog's size.
keys End Right Down Right Down Down Right Down Down Up
xdotool mousemove --sync $((X + 150)) $((Y + HEIGHT - 73)) click 3
sleep 1
keys Up Return
act_until "OK to end the program" \
  'program_ended || click_editor_ok' program_ended
expect_exit 0
records=$(tr -d '\r\t\n' <"$clicked_file" | grep -o 'preset = {[0-9]*;.*}};}};') || fail "the option file has no preset"
case "$records" in
  'preset = {1;{type = OPTION_SHADOW;'*) ;;
  *) fail "the right-click did not delete the record clicked: $records" ;;
esac
echo "ok: a right-click acted on the row clicked, not on the selected one"

# A library that cannot be saved (its folder is a file): the report asks
# Retry or Cancel; Cancel (Escape) ends the program with code 1.
blocked="$scratch/blocked"
cp -R "$sample" "$blocked"
rm -rf "$blocked/Scripts/Content"
echo "not a folder" >"$blocked/Scripts/Content"
save_box='^(Ошибка сохранения|Save error)$'
start_editor "$blocked"
act_until "OK to take the edit" 'visible_window "$save_box" || program_ended || press Return' \
  eval 'visible_window "$save_box" || program_ended'
answer_box() {  # Cancel: give up the save
  local box
  box=$(visible_window "$save_box") || return 0
  xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Escape
}
act_until "the program to end after the report" 'answer_box' program_ended
expect_exit 1
grep -q "Scripts.Content.GameOptions" "$scratch/program.err" || fail "the report names no option file"
[ "$(cat "$blocked/Scripts/Content")" = "not a folder" ] || fail "the blocking file was changed"
echo "ok: a library that could not be saved ended the program with 1"
