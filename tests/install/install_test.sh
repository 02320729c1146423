#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop and a
# user get: every file in its place and nothing else, a desktop entry and
# metainfo that their validators accept, icons of the sizes their folders
# name and a scalable one, and a program that runs from the prefix, also after
# the prefix was moved. Then checks that the Debian package of the same build
# holds the same files, depends on the packages of the libraries the program
# links to, and runs where it is unpacked.
#   install_test.sh BUILD_FOLDER SOURCE_FOLDER LIBRARY_FOLDER HELPER_FOLDER PACKAGE_FOLDER
# LIBRARY_FOLDER and HELPER_FOLDER are where the project's libraries and the
# crash helper go, relative to the prefix; PACKAGE_FOLDER holds the packages
# that build_packages.sh made of the build.
set -euo pipefail

build=$1
source=$2
libdir=$3
helperdir=$4
packages=$5

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli dpkg-deb file groff readelf ldd python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (scripts/setup.sh installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/drelvane-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

app=io.drelvane.Config
metainfo=io.drelvane.config.metainfo.xml
libraries=(base configurator editor gameoptions platform serialization)
icon_sizes=(16 24 32 48 64 128 256)
expected=(
  bin/drelvane-config
  "$helperdir/drelvane-crash-helper"
  share/applications/$app.desktop
  share/metainfo/$metainfo
  share/man/man1/drelvane-config.1.gz
  share/doc/drelvane-config/copyright
  share/doc/drelvane-config/changelog.Debian.gz
  share/drelvane-config/translations/English
  share/bash-completion/completions/drelvane-config
  share/zsh/vendor-completions/_drelvane-config
  share/fish/vendor_completions.d/drelvane-config.fish
)
for library in "${libraries[@]}"; do expected+=("$libdir/libdrelvane-$library.so"); done
for size in "${icon_sizes[@]}"; do expected+=("share/icons/hicolor/${size}x$size/apps/$app.png"); done
expected+=("share/icons/hicolor/scalable/apps/$app.svg")
expected_list=$(printf '%s\n' "${expected[@]}" | sort)

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
diff <(echo "$expected_list") <(echo "$installed") || fail "the installed files differ from the expected ones (< expected, > installed)"

cmp "$source/data/Scripts/Engine/Translations/English" "$prefix/share/drelvane-config/translations/English" ||
  fail "the installed English translation is not the one of data/"

# The validators' hints count as failures too: they are what a software centre shows.
desktop_report=$(desktop-file-validate "$prefix/share/applications/$app.desktop" 2>&1) ||
  fail "desktop-file-validate: $desktop_report"
[ -z "$desktop_report" ] || fail "desktop-file-validate: $desktop_report"
# Pedantic: every hint AppStream gives fails the test. The tree's check also
# sees that the metainfo and the desktop entry it launches agree.
for validation in "validate --pedantic --no-net $prefix/share/metainfo/$metainfo" "validate-tree --pedantic --no-net $prefix"; do
  # shellcheck disable=SC2086
  appstreamcli $validation >"$scratch/appstream.out" 2>&1 ||
    { cat "$scratch/appstream.out" >&2; fail "appstreamcli $validation"; }
  ! grep -qE '^[EWIP]: ' "$scratch/appstream.out" || { cat "$scratch/appstream.out" >&2; fail "appstreamcli $validation"; }
done
grep -qx "Icon=$app" "$prefix/share/applications/$app.desktop" || fail "the desktop entry names another icon"
grep -qx "Exec=drelvane-config" "$prefix/share/applications/$app.desktop" || fail "the desktop entry starts another program"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$prefix/share/metainfo/$metainfo" ||
  fail "the metainfo launches another desktop entry"

for size in "${icon_sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
  [ "$width $height" = "$size $size" ] || fail "$icon is $width x $height"
done

# The scalable icon is a well-formed SVG picture with a square view box.
scalable=$prefix/share/icons/hicolor/scalable/apps/$app.svg
[ "$(file -b --mime-type "$scalable")" = image/svg+xml ] || fail "$scalable is no SVG picture"
python3 - "$scalable" <<'PYTHON' || fail "$scalable is no square SVG picture"
import sys
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
left, top, width, height = map(float, root.get("viewBox").split())
assert width == height > 0, root.get("viewBox")
assert len(root) > 0, "it draws nothing"
PYTHON

# Compressed as Debian keeps manual pages: at the best ratio, without the
# file's name and time (gzip's header then has no name flag and time 0).
man_page=$scratch/drelvane-config.1
for compressed in share/man/man1/drelvane-config.1.gz share/doc/drelvane-config/changelog.Debian.gz; do
  [ "$(od -An -tx1 -j3 -N6 "$prefix/$compressed" | tr -d ' ')" = 000000000002 ] ||
    fail "$compressed is not compressed with gzip -9n: $(od -An -tx1 -N10 "$prefix/$compressed")"
done
gzip -dc "$prefix/share/man/man1/drelvane-config.1.gz" >"$man_page"
cmp "$man_page" "$source/Configurator/install/drelvane-config.1" || fail "the installed manual page is not ours"
man_warnings=$(groff -man -ww -z "$man_page" 2>&1)
[ -z "$man_warnings" ] || fail "the manual page: $man_warnings"
# Every option of --help has an entry of its own in the manual page: a tag,
# the line after ".TP".
help=$("$build/bin/drelvane-config" --help)
man_tags=$(awk 'previous == ".TP" { print } { previous = $0 }' "$man_page" | sed 's/\\-/-/g')
for option in $(echo "$help" | grep -oE '^  (-[-A-Za-z]+)(, -[-A-Za-z]+)?' | tr -d ','); do
  grep -qE -- "(^|[^-A-Za-z])$option([^-A-Za-z]|\$)" <<<"$man_tags" || fail "the manual page has no entry for $option"
done

# The installed files find each other by run paths relative to themselves,
# never by a path into the build folder.
check_links() {  # prefix
  local file
  for file in "$1"/bin/* "$1/$helperdir"/* "$1/$libdir"/*; do
    readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -qE '[[:space:]]\[/|:/' &&
      fail "$file has an absolute run path: $(readelf -d "$file" | grep -E 'R(UN)?PATH')"
    ldd "$file" >"$scratch/ldd.out" || fail "ldd $file"
    ! grep -q 'not found' "$scratch/ldd.out" || { cat "$scratch/ldd.out" >&2; fail "$file misses a library"; }
    grep 'libdrelvane-' "$scratch/ldd.out" | grep -vq "=> $1/" &&
      { cat "$scratch/ldd.out" >&2; fail "$file loads a project library from outside $1"; }
  done
  return 0
}
check_runs() {  # prefix
  [ "$("$1/bin/drelvane-config" --help)" = "$help" ] || fail "the program in $1 answers --help differently"
  [ "$("$1/bin/drelvane-config" --version)" = "$("$build/bin/drelvane-config" --version)" ] ||
    fail "the program in $1 answers --version differently"
}
check_links "$prefix"
check_runs "$prefix"
moved=$scratch/moved/elsewhere
mkdir -p "$(dirname "$moved")"
mv "$prefix" "$moved"
check_links "$moved"
check_runs "$moved"

# The package of the same build.
package=$(echo "$packages"/drelvane-config_*.deb)
[ -f "$package" ] || fail "no package drelvane-config_*.deb in $packages"
packaged=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort)
diff <(echo "$expected_list") <(echo "$packaged") || fail "the package's files differ from the expected ones under /usr (< expected, > packaged)"

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libunwind8 libdw1; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends names no $needed: $depends"
done
! grep -q drelvane <<<"$depends" || fail "the package depends on its own libraries: $depends"
recommends=$(dpkg-deb -f "$package" Recommends)
grep -qE "(^|, )qt6-wayland( |,|$)" <<<"$recommends" || fail "Recommends names no qt6-wayland: $recommends"

dpkg-deb -x "$package" "$scratch/unpacked"
check_links "$scratch/unpacked/usr"
check_runs "$scratch/unpacked/usr"
echo "installed, moved and packaged: ${#expected[@]} files"
