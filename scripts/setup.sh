#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
#   scripts/setup.sh            what building, testing and the benchmarks need
#   scripts/setup.sh --package  only what building the package needs; what it
#                               installs is marked as installed automatically,
#                               so `apt autoremove` takes it away again
set -euo pipefail

# Building the program and its Debian package.
build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libunwind-dev libdw-dev
  dpkg-dev file
)
# The tests, the fuzzer and the benchmarks.
test_packages=(
  clang
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils openbox fonts-dejavu-core procps
  desktop-file-utils appstream lintian groff-base
  acl attr
  dbus at-spi2-core python3-pyatspi
  weston qt6-wayland zsh fish
  libcereal-dev libboost-serialization-dev rapidjson-dev libsimdjson-dev
)

packages=("${build_packages[@]}")
mark_automatic=false
case "${1:-}" in
  "") packages+=("${test_packages[@]}") ;;
  --package) mark_automatic=true ;;
  *) echo "usage: $0 [--package]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
if $mark_automatic; then
  $sudo apt-mark auto "${missing[@]}" >/dev/null
fi
