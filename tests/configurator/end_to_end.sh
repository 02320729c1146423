#!/usr/bin/env bash
# Starts the real program in an X server of its own and drives it with real
# input: Save then Close in a copy of the sample game folder, edits in the
# option tree (a number typed without Enter among them), the report of a
# folder without translations, a read-only option file that Save reports and
# keeps, and a truncated option file set aside at the question.
#   end_to_end.sh PROGRAM SAMPLE_GAME_FOLDER EXPECTED_OPTION_FILE
set -euo pipefail

program=$1
sample=$2
expected=$3

source "$(dirname "$0")/x_session.sh"
# The main window's type is read from its properties.
skip_without xprop

# Without any window system, though an X server runs: one line on standard
# error, a non-zero exit.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$scratch/no_display.err" || status=$?
[ "$status" -ne 0 ] || fail "without a display the program exited with 0"
[ "$(wc -l <"$scratch/no_display.err")" -eq 1 ] || { cat "$scratch/no_display.err" >&2; fail "expected one line on standard error"; }

# Starts the program in a fresh copy of the sample game folder and waits for
# its main dialog; sets window.
start_in_sample_copy() {  # folder
  new_game_folder "$1"
  start_program "$1"
  wait_for "the window \"$title\"" visible_window "$title"
  window=$(visible_window "$title")
}

# A copy of the sample game folder: Save writes the default store, Close
# leaves it as it is.
game="$scratch/game"
option_file="$game/Scripts/Content/GameOptions"
start_in_sample_copy "$game"
[ ! -e "$option_file" ] || fail "the option file exists before Save"
# A window of its own, which task bars list: the normal type, transient for none.
properties=$(xprop -id "$window")
grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL' <<<"$properties" ||
  fail "the main window is not of the normal type: $(grep _NET_WM_WINDOW_TYPE <<<"$properties")"
! grep -q 'WM_TRANSIENT_FOR' <<<"$properties" || fail "the main window is transient for another"
act_until "Save to write the option file" 'click_save "$window"' cmp -s "$option_file" "$expected"
close_main_dialog
cmp "$option_file" "$expected" || fail "the option file is not the default store"
echo "ok: Save wrote the default store, Close ended the program"

# Keys: Tab, Tab goes from Save past Close into the tree, where Return is the
# tree's: nothing is saved and the dialog stays open.
keyed="$scratch/keyed"
start_in_sample_copy "$keyed"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers --delay 300 Tab Tab Return
sleep 2
[ ! -e "$keyed/Scripts/Content/GameOptions" ] || fail "Tab, Tab, Return saved the options"
! program_ended || fail "Tab, Tab, Return ended the program"
close_main_dialog
echo "ok: Tab, Tab, Return reached the tree and saved nothing"

# Editing in the tree: a choice from a drop-down list and a number typed into
# an edit box reach the file when Save is pressed.
edited="$scratch/edited"
edited_file="$edited/Scripts/Content/GameOptions"
start_in_sample_copy "$edited"
shadows_row=6 gamma_row=4
# Shadows: "Small 2x" to "Big 2x", two entries further down the open list.
# An open list is a second visible window of the program.
list_open() { [ "$(xdotool search --onlyvisible --class io.drelvane.Config | wc -l)" -ge 2 ]; }
act_until "the Shadows list to open" 'list_open || click_value "$window" $shadows_row' list_open
xdotool key --clearmodifiers Down Down Return
# Gamma: a new number over the old one; Enter ends the edit.
click_value "$window" $gamma_row
sleep 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 "0.75"
xdotool key --clearmodifiers Return
sleep 1
[ ! -e "$edited_file" ] || fail "an edit wrote the option file before Save"
act_until "Save to write the edited options" 'click_save "$window"' test -s "$edited_file"
close_main_dialog
shadow=$(record_of "$edited_file" OPTION_SHADOW)
[[ "$shadow" == "type = OPTION_SHADOW;number = 4;"* ]] || fail "Shadows was stored as: $shadow"
gamma=$(record_of "$edited_file" OPTION_GAMMA)
[ "$gamma" = "type = OPTION_GAMMA;phase = 0.75;" ] || fail "Gamma was stored as: $gamma"
echo "ok: a choice and a typed number were saved"

# A number typed without Enter counts: Save writes it; typed again, Close
# asks first, and Return (Save, the question's default) writes that one.
pending="$scratch/pending"
pending_file="$pending/Scripts/Content/GameOptions"
start_in_sample_copy "$pending"
type_gamma() {  # text
  click_value "$window" $gamma_row
  sleep 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 50 "$1"
  sleep 1
}
type_gamma 0.9
act_until "Save to write the typed number" 'click_save "$window"' test -s "$pending_file"
gamma=$(record_of "$pending_file" OPTION_GAMMA)
[ "$gamma" = "type = OPTION_GAMMA;phase = 0.9;" ] || fail "Gamma typed without Enter was saved as: $gamma"
type_gamma 0.5
asked() { grep -Eq 'Save changes\?|Сохранить изменения\?' "$scratch/program.err"; }
act_until "Close to ask about the typed number" 'asked || click_close "$window"' asked
! program_ended || fail "Close ended the program without asking"
act_until "Return to save at the question" 'program_ended || xdotool key --clearmodifiers Return' program_ended
expect_exit 0
gamma=$(record_of "$pending_file" OPTION_GAMMA)
[ "$gamma" = "type = OPTION_GAMMA;phase = 0.5;" ] || fail "Gamma typed before Close was saved as: $gamma"
echo "ok: a number typed without Enter was saved by Save, and by the question that Close asked"

# A game folder without translations or options, and a program installed
# without translations: the missing language file is reported once, in a
# plain box that names it (in Russian: no language file is there to translate
# it); answered, the dialog comes up and Close writes nothing.
empty="$scratch/empty"
mkdir -p "$empty/Scripts/Content"
mkdir -p "$scratch/bare/bin"
cp "$program" "$scratch/bare/bin/"
(cd "$empty" && exec "$scratch/bare/bin/$(basename "$program")") >"$scratch/program.out" 2>"$scratch/program.err" &
app_pid=$!
missing_box='^Перевод недоступен$'
wait_for "the missing translation's box" visible_window "$missing_box"
answer_box() {  # OK, the box's one answer
  local box
  box=$(visible_window "$missing_box") || return 0
  xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Return
}
box_gone() { ! visible_window "$missing_box"; }
act_until "the missing translation's box to take the answer" answer_box box_gone
wait_for "the window \"$title\" after the box" visible_window "$title"
grep -qF 'Scripts\Engine\Translations\English' "$scratch/program.err" || fail "the report names no language file"
grep -qF "Диалог продолжит работу на русском языке." "$scratch/program.err" || fail "the report does not say the dialog goes on in Russian"
! grep -q "ASSERTION FAILURE" "$scratch/program.err" || fail "a developer's assertion box was shown"
[ "$(grep -c "^Перевод недоступен$" "$scratch/program.err")" -eq 1 ] || fail "expected exactly one report of the missing file"
close_main_dialog
[ "$(cd "$empty" && find . | sort | tr '\n' ' ')" = ". ./Scripts ./Scripts/Content " ] ||
  fail "the empty game folder got files: $(cd "$empty" && find . | sort)"
echo "ok: the missing translation was reported once, the dialog came up, nothing was written"

# A read-only option file, for a user who is not root (root may write any
# file): Save reports the file and why, the dialog stays open, the file stays
# as it was.
as_player=()
player_program=$program
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$scratch"
  player_runtime="$scratch/player-runtime"
  mkdir -m 700 "$player_runtime"
  chown 65534:65534 "$player_runtime"
  # The player may not reach the build (the checkout may lie in a folder
  # only root may enter): a copy of the program and its libraries runs.
  player_copy="$scratch/player-program"
  mkdir -p "$player_copy/bin"
  cp -R "$(dirname "$program")/../lib" "$player_copy/lib"
  cp "$program" "$(dirname "$program")/drelvane-crash-helper" "$player_copy/bin/"
  player_program="$player_copy/bin/$(basename "$program")"
  player_env=(LD_LIBRARY_PATH="$player_copy/lib" XDG_RUNTIME_DIR="$player_runtime" HOME="$scratch")
  # A sanitizer build reads its leak suppressions at the end, as the player too.
  if [[ ${LSAN_OPTIONS:-} == *suppressions=* ]]; then
    suppressions=${LSAN_OPTIONS#*suppressions=}
    suppressions=${suppressions%%:*}
    cp "$suppressions" "$player_copy/lsan.supp"
    player_env+=(LSAN_OPTIONS="${LSAN_OPTIONS/"$suppressions"/$player_copy/lsan.supp}")
  fi
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups env "${player_env[@]}")
fi
protected="$scratch/protected"
protected_file="$protected/Scripts/Content/GameOptions"
new_game_folder "$protected"
printf 'Version = 0;\r\n' >"$protected_file"
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$protected"
chmod 444 "$protected_file"
(cd "$protected" && exec "${as_player[@]}" "$player_program") >"$scratch/program.out" 2>"$scratch/program.err" &
app_pid=$!
wait_for "the window \"$title\"" visible_window "$title"
window=$(visible_window "$title")
save_box='^(Ошибка сохранения|Save error)$'
act_until "Save to report the read-only file" 'visible_window "$save_box" || click_save "$window"' \
  visible_window "$save_box"
grep -q 'Scripts.Content.GameOptions' "$scratch/program.err" || fail "the report names no option file"
grep -Eq 'Permission denied|Нет доступа' "$scratch/program.err" || fail "the report gives no reason"
box=$(visible_window "$save_box")
xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Return
box_gone() { ! visible_window "$save_box"; }
wait_for "the report to take the answer" box_gone
visible_window "$title" >/dev/null || fail "the dialog closed after the failed save"
[ "$(cat "$protected_file")" = "$(printf 'Version = 0;\r\n')" ] || fail "the read-only option file was changed"
close_main_dialog
echo "ok: a read-only option file was reported on Save and kept, the dialog stayed open"

# A truncated option file: the question names it; Return takes Yes, the
# default, which sets the file aside; Save then writes the default store.
damaged="$scratch/damaged"
damaged_file="$damaged/Scripts/Content/GameOptions"
new_game_folder "$damaged"
head -c 1000 "$expected" >"$scratch/truncated"
cp "$scratch/truncated" "$damaged_file"
start_program "$damaged"
damaged_box='^Damaged option file$'
wait_for "the damaged file's question" visible_window "$damaged_box"
box=$(visible_window "$damaged_box")
grep -q 'Scripts.Content.GameOptions, line 57' "$scratch/program.err" || fail "the question names no file and line"
cmp -s "$damaged_file" "$scratch/truncated" || fail "the damaged file changed before the answer"
xdotool windowfocus --sync "$box" && xdotool key --clearmodifiers Return
wait_for "the window \"$title\" after the question" visible_window "$title"
window=$(visible_window "$title")
cmp -s "$damaged_file.damaged" "$scratch/truncated" || fail "GameOptions.damaged does not hold the damaged bytes"
[ ! -e "$damaged_file" ] || fail "the option file was written before Save"
act_until "Save to write the default store" 'click_save "$window"' cmp -s "$damaged_file" "$expected"
close_main_dialog
cmp "$damaged_file.damaged" "$scratch/truncated" || fail "Save touched GameOptions.damaged"
echo "ok: a truncated option file was set aside on Return, Save wrote the default store"
