#!/usr/bin/env bash
# Runs the real program on Wayland, with no X server to fall back on, in
# weston compositors of its own. Under the headless backend: the main
# dialog is a top-level window of the program, with the dialog's title and
# the desktop entry's id as its application id; ended by SIGTERM it leaves
# the option file as it was. Under the X11 backend, which takes its keys
# from an X server: Gamma typed into the tree, Alt+S saves it, Alt+C ends
# the program with 0.
#   wayland_end_to_end.sh PROGRAM SAMPLE_GAME_FOLDER
set -euo pipefail

program=$1
sample=$2

source "$(dirname "$0")/x_session.sh"
skip_without weston weston-debug qtpaths6
if [ ! -e "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqwayland-generic.so" ]; then
  echo "SKIP: Qt's Wayland platform plugin is not installed (scripts/setup.sh installs qt6-wayland)"
  exit 77
fi

weston_pids=""
stop_westons() {
  local pid
  for pid in $weston_pids; do kill "$pid" 2>/dev/null || true; done
  for pid in $weston_pids; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
}
# The program before its compositors, which would leave it a broken connection.
trap 'for pid in $app_pid; do kill "$pid" 2>/dev/null || true; done; stop_westons; cleanup' EXIT

# Weston 10 (Debian 12) names a backend by its module's file and asks for
# drawing by the CPU with --use-pixman; later ones name the backend and the
# renderer.
weston_help=$(weston --help 2>&1 || true)
backend() {  # headless | x11
  if [[ "$weston_help" == *"$1-backend.so"* ]]; then echo "--backend=$1-backend.so"; else echo "--backend=$1"; fi
}
cpu_renderer() {
  if [[ "$weston_help" == *"--renderer"* ]]; then echo "--renderer=pixman"; else echo "--use-pixman"; fi
}
weston_answers() { WAYLAND_DISPLAY=$1 weston-debug -l; }
# A compositor on a socket of its own in the scratch runtime folder. Its
# debug extension tells a test what it shows; its log holds every request
# and event of every client.
start_weston() {  # socket, options...
  local socket=$1
  shift
  weston --socket="$socket" --no-config --idle-time=0 --debug --logger-scopes=log,proto \
    --log="$scratch/$socket.log" "$@" >"$scratch/$socket.out" 2>&1 &
  weston_pids="$weston_pids $!"
  wait_for "weston on $socket" weston_answers "$socket"
}

start_on_wayland() {  # socket, folder
  (cd "$2" && exec env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$1" "$program") \
    >"$scratch/program.out" 2>"$scratch/program.err" &
  app_pid=$!
}
# The compositor's line for the program's top-level window, as its scene
# graph describes each view it shows: role, client process, title and
# application id.
toplevel_line() {  # socket
  WAYLAND_DISPLAY=$1 timeout 20 weston-debug scene-graph 2>/dev/null | grep -F "role xdg_toplevel, PID $app_pid,"
}
window_or_end() { program_ended || toplevel_line "$1"; }
expect_main_dialog() {  # socket
  wait_for "the program's window on $1" window_or_end "$1"
  ! program_ended || fail "the program ended without showing its window on $1"
  local line
  line=$(toplevel_line "$1")
  [[ "$line" == *"top-level window 'Drelvane Configuration Tool' of io.drelvane.Config,"* ]] ||
    fail "the window has another title or application id: $line"
}

# Headless: one output, in memory, and no input.
headless=wayland-headless
start_weston $headless "$(backend headless)" --width=1024 --height=768
game="$scratch/game"
option_file="$game/Scripts/Content/GameOptions"
new_game_folder "$game"
"$program" -C "$game" --set gamma=0.3 >/dev/null || fail "--set could not write the option file"
cp -p "$option_file" "$scratch/GameOptions.before"
start_on_wayland $headless "$game"
expect_main_dialog $headless
echo "ok: the main dialog is a top-level window titled 'Drelvane Configuration Tool' of io.drelvane.Config"
kill -TERM "$app_pid"
expect_exit 143
cmp "$option_file" "$scratch/GameOptions.before" || fail "the option file changed"
[ "$(stat -c %y "$option_file")" = "$(stat -c %y "$scratch/GameOptions.before")" ] || fail "the option file was rewritten"
[ ! -e "$game/XErrH.log" ] || fail "the program wrote a crash log: $(cat "$game/XErrH.log")"
echo "ok: ended by SIGTERM, the option file untouched"

# The X11 backend in the X server: its window takes the keys that xdotool
# sends and hands them to the focused Wayland window.
keyed=wayland-x11
start_weston $keyed "$(backend x11)" "$(cpu_renderer)" --width=1024 --height=768
game="$scratch/keyed"
option_file="$game/Scripts/Content/GameOptions"
new_game_folder "$game"
start_on_wayland $keyed "$game"
expect_main_dialog $keyed
# The compositor gives the new window the keyboard: the log's client that
# set the application id receives the keyboard's enter event.
program_client() { grep -m 1 -F 'set_app_id("io.drelvane.Config")' "$scratch/$keyed.log" | grep -o 'client [0-9a-fx]*'; }
wait_for "the program's requests in the log" program_client
client=$(program_client)
has_keyboard() { grep -qE "$client ev wl_keyboard@[0-9]+\.enter\(" "$scratch/$keyed.log"; }
wait_for "the keyboard to enter the program's window" has_keyboard
compositor_window=$(xdotool search --class '^Weston Compositor$' | head -n 1 | grep .) || fail "the X11 compositor has no window"
xdotool windowfocus --sync "$compositor_window"
# Save, Close, the tree; Gamma is the fifth row: Language, Graphics
# settings, Full screen, Screen size, Gamma.
xdotool key --delay 300 Tab Tab Down Down Down Down space
sleep 1
xdotool key ctrl+a
xdotool type --delay 80 "0.75"
xdotool key Return
act_until "Alt+S to save" 'xdotool key alt+s' test -s "$option_file"
gamma=$(record_of "$option_file" OPTION_GAMMA)
[ "$gamma" = "type = OPTION_GAMMA;phase = 0.75;" ] || fail "Gamma was stored as: $gamma"
echo "ok: Gamma typed on Wayland and saved with Alt+S"
act_until "Alt+C to end the program" 'program_ended || xdotool key alt+c' program_ended
expect_exit 0
echo "ok: Alt+C ended the program with 0"
