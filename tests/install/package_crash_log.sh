#!/usr/bin/env bash
# The crash log of the packaged program. The package and its debug symbols
# package are unpacked into a scratch root; the program runs from there in an
# X server of its own, in a copy of the sample game folder, and is faulted
# from outside while its main dialog waits (SIGSEGV to its main thread).
# Without the debug package the call stack names the functions of our files
# alone; with it, their source files and lines too, which the crash helper
# finds by each file's build id below the debug root.
#   package_crash_log.sh SAMPLE_GAME_FOLDER PACKAGE_FOLDER
set -euo pipefail

sample=$1
packages=$2

source "$(dirname "$0")/../configurator/x_session.sh"
skip_without dpkg-deb pgrep python3

root=$scratch/root
dpkg-deb -x "$(echo "$packages"/drelvane-config_*.deb)" "$root"
dpkg-deb -x "$(echo "$packages"/drelvane-config-dbgsym_*.ddeb)" "$root"
program=$root/usr/bin/drelvane-config
# Debug information comes from the debug root alone, never from the network.
unset DEBUGINFOD_URLS

log_complete() {  # log
  [ -f "$1" ] && tail -n 1 "$1" | tr -d '\r' | grep -qx -- '--------------------------------'
}

# Faults the program in a fresh game folder and writes the call stack of its
# crash log, one frame a line, to a file.
crash_call_stack() {  # debug root, game folder, call stack file
  new_game_folder "$2"
  DRELVANE_DEBUG_ROOT=$1 start_program "$2"
  wait_for "the main dialog" visible_window "$title"
  # kill would hand the signal to any of the program's threads.
  python3 -c 'import ctypes, sys; pid = int(sys.argv[1]); sys.exit(ctypes.CDLL(None).tgkill(pid, pid, 11) != 0)' \
    "$app_pid" || fail "could not signal the program"
  wait_for "the crash log" log_complete "$2/XErrH.log"
  # The crash box waits in the helper for the person; ending the helper closes it.
  local helper
  for helper in $(pgrep -P "$app_pid"); do kill "$helper"; done
  wait_for "the program to end" program_ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -ne 0 ] || fail "the crashed program exited with 0"
  tr -d '\r' <"$2/XErrH.log" | sed -n '/^Call stack:$/,/^$/p' | grep -E '^[0-9A-F]{4}:' >"$3" ||
    fail "the crash log has no call stack: $(tr -d '\r' <"$2/XErrH.log")"
}

# Our frames: the program's and our libraries'.
main_frame='\) drelvane-config, main\(\)\+[0-9]+ byte\(s\)'
library_frame='\) libdrelvane-[a-z]+\.so'
source_line=', line [0-9]+(\+[0-9]+ byte\(s\))?$'

mkdir "$scratch/no-debug-symbols"
crash_call_stack "$scratch/no-debug-symbols" "$scratch/without" "$scratch/without.stack"
grep -qE "$main_frame\$" "$scratch/without.stack" ||
  fail "without the debug package no frame names main alone: $(cat "$scratch/without.stack")"
grep -qE "$library_frame, .+\(\)" "$scratch/without.stack" ||
  fail "without the debug package no frame of our libraries names a function: $(cat "$scratch/without.stack")"
! grep -E "($library_frame|\) drelvane-config)" "$scratch/without.stack" | grep -qE "$source_line" ||
  fail "without the debug package a frame of ours names a source line: $(cat "$scratch/without.stack")"
echo "ok: without the debug package the call stack names functions"

crash_call_stack "$root/usr/lib/debug" "$scratch/with" "$scratch/with.stack"
grep -qE "$main_frame, [^,]*Configurator/ConfiguratorMain\.cpp, line [0-9]+" "$scratch/with.stack" ||
  fail "with the debug package main is not named with its file and line: $(cat "$scratch/with.stack")"
grep -qE "$library_frame" "$scratch/with.stack" || fail "no frame of our libraries: $(cat "$scratch/with.stack")"
if grep -E "$library_frame" "$scratch/with.stack" | grep -vqE "$library_frame, .+\(\).*$source_line"; then
  fail "with the debug package a frame of our libraries lacks its function, file or line: $(cat "$scratch/with.stack")"
fi
echo "ok: with the debug package the call stack names functions, files and lines"
