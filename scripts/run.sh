#!/usr/bin/env bash
# Sets up the machine, builds the tool and starts it in a game folder: the one
# given, or else a fresh scratch copy of the sample game folder in data/, so
# the repository stays as it is.
#   scripts/run.sh [GAME_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/gcc" -G Ninja -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build "$root/build/gcc" --target drelvane-config

if [ $# -ge 1 ]; then
  game=$(cd "$1" && pwd)
else
  game=$(mktemp -d "${TMPDIR:-/tmp}/drelvane-game.XXXXXX")
  cp -R "$root/data/." "$game"
  rm -f "$game/Scripts/Content/.gitkeep"
  echo "Sample game folder: $game"
fi
cd "$game"
exec "$root/build/gcc/bin/drelvane-config"
