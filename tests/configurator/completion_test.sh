#!/usr/bin/env bash
# The shell completion of the real program in a scratch copy of the sample
# game folder: the bash script driven as bash drives it (COMP_WORDS split at
# '=', COMP_CWORD, then COMPREPLY), the fish script through fish's own
# `complete -C`, the zsh script checked for its syntax.
#   completion_test.sh PROGRAM SAMPLE_GAME_FOLDER COMPLETION_FOLDER bash|zsh|fish
set -euo pipefail

program=$(realpath "$1")
sample=$(realpath "$2")
scripts=$(realpath "$3")
shell=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v "$shell" >/dev/null || { echo "SKIPPED: $shell is missing (scripts/setup.sh installs it)"; exit 77; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/drelvane-completion.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp -R "$sample" "$scratch/game"
mkdir "$scratch/elsewhere"
# The program by the name the completion is registered for; no remembered folder.
mkdir "$scratch/bin"
ln -s "$program" "$scratch/bin/drelvane-config"
mkdir "$scratch/home"
export PATH="$scratch/bin:$PATH" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config"
cd "$scratch"

case $shell in
bash)
  bash -n "$scripts/drelvane-config.bash" || fail "bash -n"
  # Each case: the words as bash splits them (at '=' too), the cursor in the
  # last, then the replies, '|' between them.
  cases=(
    "drelvane-config --se"                              "--set"
    "drelvane-config -C game --set sh"                  "shadow="
    "drelvane-config -C game --set shadow = Bi"         "Big\\ 2x|Big\\ 4x"
    "drelvane-config -C game --set texture_detail_level =" "Good|Medium|Low"
    "drelvane-config -C game --set screen_size = 16"    "1600\\*1200"
    "drelvane-config -C game --set bloom = t"           "true"
    "drelvane-config -C game --set gamma ="             ""
    "drelvane-config -C game --set = shadow = C"        "Circle"
    "drelvane-config -C game --get gam"                 "gamma"
    "drelvane-config -C game --get -- gam"              "gamma"
    "drelvane-config -C game --describe = sha"          "shadow"
    "drelvane-config -Cgame --get gam"                  "gamma"
    "drelvane-config --game = game --get gam"           "gamma"
    "drelvane-config --game game --set sound_e"         "sound_enable="
    "drelvane-config -C gam"                            "game"
    "drelvane-config -C game --list --format j"         "json"
    "drelvane-config --get gam"                         ""
  )
  for ((i = 0; i < ${#cases[@]}; i += 2)); do
    replies=$(bash -c '
      source "$1"
      read -r -a COMP_WORDS <<<"$2"
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE=$2 COMP_POINT=${#2}
      _drelvane_config
      (IFS="|"; echo "${COMPREPLY[*]}")' completion "$scripts/drelvane-config.bash" "${cases[i]}")
    [ "$replies" = "${cases[i + 1]}" ] || fail "'${cases[i]}' completed to '$replies', not '${cases[i + 1]}'"
  done
  # Outside a game folder the names come from -C, whose folder is read as the shell passes it.
  cp -R game "my game"
  for folder in ../game "../my\\ game" "'../my game'" "~/../my\\ game"; do
    (cd elsewhere && bash -c 'source "$1"; COMP_WORDS=(drelvane-config -C "$2" --get gam); COMP_CWORD=4
      _drelvane_config; [ "${COMPREPLY[*]}" = gamma ]' completion "$scripts/drelvane-config.bash" "$folder") ||
      fail "no names for -C $folder from elsewhere"
  done
  registered=$(bash -c 'source "$1"; complete -p drelvane-config' completion "$scripts/drelvane-config.bash")
  [ "$registered" = "complete -F _drelvane_config drelvane-config" ] || fail "registered as: $registered"
  ;;
fish)
  fish -n "$scripts/drelvane-config.fish" || fail "fish -n"
  # Each case: the command line, then fish's completions without their descriptions, '|' between them.
  cases=(
    "drelvane-config --ver"                      "--version"
    "drelvane-config -C game --set sh"           "shadow="
    "drelvane-config -C game --set shadow=Bi"    "shadow=Big 2x|shadow=Big 4x"
    "drelvane-config -C game --set gamma="       ""
    "drelvane-config -Cgame --get gam"           "gamma"
    "drelvane-config --game=game --describe sha" "shadow"
    "drelvane-config -C gam"                     "game/"
    "drelvane-config -C ~/../game --get gam"     "gamma"
  )
  for ((i = 0; i < ${#cases[@]}; i += 2)); do
    replies=$(fish -c 'source $argv[1]; complete -C $argv[2] | string replace -r "\t.*" "" | string join "|"' \
      "$scripts/drelvane-config.fish" "${cases[i]}") || true
    [ "$replies" = "${cases[i + 1]}" ] || fail "'${cases[i]}' completed to '$replies', not '${cases[i + 1]}'"
  done
  ;;
zsh)
  zsh -n "$scripts/_drelvane-config" || fail "zsh -n"
  head -n 1 "$scripts/_drelvane-config" | grep -qx '#compdef drelvane-config' || fail "the zsh script names no command"
  echo "ok: the zsh script reads and names its command"
  exit 0
  ;;
esac
echo "ok: $shell completes switches, folders, names and values"
