#!/usr/bin/env bash
# Makes the Debian package of a build and its debug symbols package into a
# folder of their own, for the tests that check them.
#   build_packages.sh BUILD_FOLDER PACKAGE_FOLDER
set -euo pipefail

build=$1
packages=$2

for tool in cpack dpkg-deb dpkg-shlibdeps file objcopy readelf; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (scripts/setup.sh installs it)"
    exit 77
  fi
done

rm -rf "$packages"
mkdir -p "$packages"
if ! (cd "$build" && cpack -G DEB -B "$packages") >"$packages/cpack.log" 2>&1; then
  cat "$packages/cpack.log" >&2
  echo "FAIL: cpack -G DEB" >&2
  exit 1
fi
rm -rf "$packages/_CPack_Packages"
for package in "$packages"/drelvane-config_*.deb "$packages"/drelvane-config-dbgsym_*.ddeb; do
  [ -f "$package" ] || { echo "FAIL: cpack made no $(basename "$package")" >&2; exit 1; }
done
ls "$packages"
