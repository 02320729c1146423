# The shared part of the end-to-end tests, sourced by them: a scratch folder
# and an X server of their own, both gone when the script ends, the helpers
# that fail, wait, start and end the program, a window manager for the tests
# that want one, and those that find its windows, tell where they are and
# click in its main dialog and its library editor. Each script sets program
# to the program it tests and app_pid to the one it starts.

# Generous: a loaded two-core machine, perhaps a sanitizer build.
patience=90

fail() {
  echo "FAIL: $*" >&2
  program_report
  exit 1
}

# Skips the test where a tool it needs is missing.
skip_without() {  # tool...
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
      exit 77
    fi
  done
}
skip_without Xvfb xdotool xwininfo

scratch=$(mktemp -d)
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $app_pid $wm_pid $xvfb_pid; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

# What a failing test shows of its program: whether it still runs, and what
# it printed on its error stream.
program_report() {
  if [ -n "$app_pid" ]; then
    if kill -0 "$app_pid" 2>/dev/null; then echo "the program is still running" >&2; else echo "the program has ended" >&2; fi
  fi
  [ ! -s "$scratch/program.err" ] || sed 's/^/program: /' "$scratch/program.err" >&2
}

# Polls a command until it succeeds or the patience is used up.
wait_for() {  # what, command...
  local what=$1
  shift
  local deadline=$((SECONDS + patience))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.2
  done
}

program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
# Waits for the program to end and checks its exit code.
expect_exit() {  # code
  wait_for "the program to end" program_ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq "$1" ] || fail "the program exited with $status, not $1"
}

# A fresh copy of the sample game folder (the script's $sample), without the
# placeholder that keeps its empty Content folder in the repository.
new_game_folder() {  # folder
  cp -R "$sample" "$1"
  rm -f "$1/Scripts/Content/.gitkeep"
}

# A script may set screen_size (WIDTHxHEIGHT) before it sources this one.
# The X server picks a free display number itself and writes it to the pipe.
# It must not reset when the last program leaves it: a program started while
# a loaded machine is still resetting the server finds no display.
Xvfb -displayfd 3 -screen 0 "${screen_size:-1024x768}x24" -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
wait_for "the X server" test -s "$scratch/display"
export DISPLAY=":$(head -n 1 "$scratch/display")"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# A window manager, as on a desktop: it frames each window some time after
# the program shows it. Without one a window has no frame at all.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
start_window_manager() {
  skip_without openbox xprop
  openbox >"$scratch/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for "the window manager" wm_running
}

# Acts, then polls the check for a while; acts again while the check fails,
# in case the program was not yet taking input.
act_until() {  # what, action, check...
  local what=$1 action=$2
  shift 2
  local deadline=$((SECONDS + patience))
  while true; do
    eval "$action" || true
    local settle=$((SECONDS + 10))
    while [ $SECONDS -lt $settle ]; do
      "$@" >/dev/null 2>&1 && return 0
      sleep 0.2
    done
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
  done
}

# Starts the program in a folder; what it prints goes to the scratch folder.
start_program() {  # folder, arguments...
  local folder=$1
  shift
  (cd "$folder" && exec "$program" "$@") >"$scratch/program.out" 2>"$scratch/program.err" &
  app_pid=$!
}
# The first visible window whose name matches the pattern; a pattern for the
# whole name is anchored by the caller (^...$).
visible_window() { xdotool search --onlyvisible --name "$1" | head -n 1 | grep .; }

# The window's client area on the screen, as X, Y, WIDTH and HEIGHT, from the
# X server: under a window manager xdotool's position is off by the frame.
client_geometry() {  # window
  local info
  info=$(xwininfo -id "$1" 2>&1) || fail "the window $1 is gone"
  X=$(awk '/Absolute upper-left X:/ { print $NF }' <<<"$info")
  Y=$(awk '/Absolute upper-left Y:/ { print $NF }' <<<"$info")
  WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
  HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}
# The window's outer rectangle, its frame included: "left top right bottom".
frame_rect() {  # window
  local X Y WIDTH HEIGHT left=0 right=0 top=0 bottom=0 extents
  client_geometry "$1"
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
  if [[ "$extents" == *=* ]]; then
    IFS=', ' read -r left right top bottom <<<"${extents#*= }"
  fi
  echo "$((X - left)) $((Y - top)) $((X + WIDTH + right)) $((Y + HEIGHT + bottom))"
}

# The library editor (the option library's switch) and its name.
editor_title='^Editing "Scripts\\TreeControlSetups\\GameOptions"$'
start_editor() {  # game folder
  start_program "$1" -GameOptions
  wait_for "the library editor" visible_window "$editor_title"
  editor=$(visible_window "$editor_title")
}
# OK, anchored to the editor's bottom right corner.
click_editor_ok() {
  local X Y WIDTH HEIGHT
  client_geometry "$editor"
  xdotool mousemove --sync $((X + WIDTH - 150)) $((Y + HEIGHT - 20)) click 1
}

# The main dialog's name.
title='^Drelvane Configuration Tool$'
# Clicks the point at (x, y) dialog units of a dialog 332 x 350 units large.
click_at_units() {  # window x y
  local X Y WIDTH HEIGHT
  client_geometry "$1"
  xdotool mousemove --sync $((X + WIDTH * $2 / 332)) $((Y + HEIGHT * $3 / 350)) click 1
}
click_save() { click_at_units "$1" 248 335; }
click_close() { click_at_units "$1" 300 335; }
# The value cell of a row of the sample folder's tree (English labels, the
# dialog's font): the first row's middle lies 38 pixels below the client
# area's top, each row 18 pixels high; the value column starts at 284.
click_value() {  # window row
  local X Y WIDTH HEIGHT
  client_geometry "$1"
  xdotool mousemove --sync $((X + 400)) $((Y + 38 + 18 * $2)) click 1
}
# Close in the shown main dialog; the program ends with 0.
close_main_dialog() {
  local window
  window=$(visible_window "$title") || fail "no main dialog to close"
  act_until "Close to end the program" 'program_ended || click_close "$window"' program_ended
  expect_exit 0
}
# The option's record in an option file, on one line.
record_of() {  # file type
  tr -d '\r\t\n' <"$1" | grep -o "type = $2;[^}]*"
}
