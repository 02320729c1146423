#!/usr/bin/env bash
# What a packager checks of the Debian package and its debug symbols package:
# lintian reports no error and no warning on either; every program and
# library in the package is stripped, and the debug package holds its debug
# information under its build id; the copyright file is machine-readable;
# and the package, its change log and the metainfo's newest release name the
# project's version.
#   package_checks.sh SOURCE_FOLDER PACKAGE_FOLDER PROJECT_VERSION
set -euo pipefail

source=$1
packages=$2
version=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in lintian dpkg-deb dpkg-parsechangelog readelf file python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (scripts/setup.sh installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/drelvane-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

package=$(echo "$packages"/drelvane-config_*.deb)
debug_package=$(echo "$packages"/drelvane-config-dbgsym_*.ddeb)
[ -f "$package" ] && [ -f "$debug_package" ] || fail "no packages in $packages"

# Errors and warnings fail, as does lintian failing to run; informational
# tags are shown only.
lintian_status=0
lintian --display-info --fail-on error,warning "$package" "$debug_package" >"$scratch/lintian.out" 2>&1 ||
  lintian_status=$?
grep -v 'running with root privileges' "$scratch/lintian.out" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings, or did not run (above)"

# The package's programs and libraries are stripped, and the debug package
# holds what was stripped, found by build id where a debugger or the crash
# helper looks.
dpkg-deb -x "$package" "$scratch/package"
dpkg-deb -x "$debug_package" "$scratch/debug"
elf_files=0
while IFS= read -r -d '' file; do
  file -b "$file" | grep -q '^ELF' || continue
  elf_files=$((elf_files + 1))
  name=${file#"$scratch/package/"}
  sections=$(readelf -SW "$file")
  ! grep -qE ' \.(symtab|debug_[a-z]+) ' <<<"$sections" || fail "$name keeps its symbol table or debug information"
  build_id=$(readelf -n "$file" | awk '/Build ID:/ { print $3 }')
  [ -n "$build_id" ] || fail "$name has no build id"
  debug_file=$scratch/debug/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
  [ -f "$debug_file" ] || fail "the debug package has no debug information for $name (build id $build_id)"
  # A debug file keeps no program interpreter, which readelf says.
  [ "$(readelf -n "$debug_file" 2>/dev/null | awk '/Build ID:/ { print $3 }')" = "$build_id" ] ||
    fail "the debug file of $name has another build id"
  readelf -SW "$debug_file" 2>/dev/null | grep -q ' \.debug_line ' || fail "the debug file of $name has no source lines"
done < <(find "$scratch/package" -type f -print0)
[ "$elf_files" -ge 8 ] || fail "the package holds $elf_files programs and libraries, not the program, its helper and six libraries"

# The copyright file in the machine-readable format: a header naming the
# format, and every Files paragraph with its copyright and a licence whose
# text is there.
python3 - "$scratch/package/usr/share/doc/drelvane-config/copyright" <<'EOF' || fail "the copyright file is not machine-readable"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
field = re.compile(r"^([A-Za-z-]+):[ \t]*(.*(?:\n[ \t].*)*)", re.M)
header, *paragraphs = [dict(field.findall(p)) for p in text.strip().split("\n\n")]
assert header.get("Format") == "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/", header
texts = {p["License"].split("\n")[0]: p["License"] for p in paragraphs if "License" in p and "Files" not in p}
files = [p for p in paragraphs if "Files" in p]
assert files, "no Files paragraph"
for p in files:
    assert p.get("Copyright") and p.get("License"), p
    name = p["License"].split("\n")[0]
    assert "\n" in p["License"] or "\n" in texts.get(name, ""), "no text for the licence " + name
EOF

# One version: the package's, the change log's top entry and, for the
# upstream part, the metainfo's newest release and the project's.
package_version=$(dpkg-deb -f "$package" Version)
[ "$(dpkg-deb -f "$debug_package" Version)" = "$package_version" ] || fail "the debug package has another version"
[ "$(dpkg-deb -f "$debug_package" Depends)" = "drelvane-config (= $package_version)" ] ||
  fail "the debug package depends on $(dpkg-deb -f "$debug_package" Depends)"
[ "${package_version%-*}" = "$version" ] || fail "the package's version $package_version is not the project's $version"
gzip -dc "$scratch/package/usr/share/doc/drelvane-config/changelog.Debian.gz" >"$scratch/changelog"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[ "$changelog_version" = "$package_version" ] ||
  fail "the change log's top entry is $changelog_version, the package $package_version"
metainfo_release=$(grep -o '<release version="[^"]*"' "$scratch/package/usr/share/metainfo/io.drelvane.config.metainfo.xml" |
  head -n 1 | cut -d '"' -f 2)
[ "$metainfo_release" = "$version" ] || fail "the metainfo's newest release is $metainfo_release, the project $version"
echo "ok: lintian, $elf_files stripped files with their debug information, copyright, version $package_version"
