#!/usr/bin/env bash
# Installs what building needs, builds a release of the tool without its
# tests, makes its Debian package and its debug symbols package, and installs
# the package with apt, which installs the libraries it needs too.
#   scripts/install.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh" --package
cmake -S "$root" -B "$root/build/pkg" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
      -DDRELVANE_TESTS=OFF -DDRELVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build/pkg"
rm -f "$root"/build/pkg/drelvane-config_*.deb "$root"/build/pkg/drelvane-config-dbgsym_*.ddeb
(cd "$root/build/pkg" && cpack -G DEB)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get install -y "$(echo "$root"/build/pkg/drelvane-config_*.deb)"
