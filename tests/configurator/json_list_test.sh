#!/usr/bin/env bash
# --list --json of the real program, read back with a JSON parser: the same
# options in the same order as --list, with the same values, their kinds,
# and the choices or ranges --describe tells; also for a choice the option
# file holds outside its list.
#   json_list_test.sh PROGRAM SAMPLE_GAME_FOLDER
set -euo pipefail

program=$(realpath "$1")
sample=$(realpath "$2")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v python3 >/dev/null || { echo "SKIPPED: python3 is missing"; exit 77; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/drelvane-json.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp -R "$sample" "$scratch/game"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config"
cd "$scratch"

"$program" -C game --set "shadow=Big 4x" gamma=0.125 full_screen=yes >/dev/null || fail "--set"
# A position past the texture list, as another program may store it.
sed -i '/OPTION_TEXTURE_DETAIL_LEVEL/{n;s/number = [0-9]*/number = 7/}' game/Scripts/Content/GameOptions
grep -q 'number = 7' game/Scripts/Content/GameOptions || fail "the option file was not edited"

"$program" -C game --list >list.txt || fail "--list"
"$program" -C game --list --json >list.json || fail "--list --json"
"$program" -C game --format=json --list >format.json || fail "--format=json"
cmp -s list.json format.json || fail "--format=json differs from --json"
while IFS='=' read -r name _; do
  "$program" -C game --describe "$name" >"describe.$name" || fail "--describe $name"
done <list.txt

python3 - <<'EOF' || fail "the JSON does not match --list and --describe"
import json, sys

listed = [line.split("=", 1) for line in open("list.txt", encoding="utf-8").read().splitlines()]
options = json.load(open("list.json", encoding="utf-8"))["options"]
problems = []
if [option["name"] for option in options] != [name for name, _ in listed]:
    problems.append("names: %s" % [option["name"] for option in options])
for option, (name, text) in zip(options, listed):
    described = open("describe." + name, encoding="utf-8").read().splitlines()
    kind, value = option["kind"], option["value"]
    if kind == "choice":
        good = (value == text and option["choices"] == described and isinstance(option["position"], int)
                and (value not in described or described.index(value) == option["position"]))
    elif kind == "flag":
        good = isinstance(value, bool) and ("true" if value else "false") == text and described == ["true", "false"]
    elif kind == "real":
        good = (isinstance(value, (int, float)) and not isinstance(value, bool) and value == float(text)
                and (option["minimum"], option["maximum"], option["step"]) == (0, 1, 0.001) and described == ["0..1"])
    else:
        good = False
    if not good:
        problems.append("%s: %s against %s=%s and %s" % (name, option, name, text, described))
by_name = {option["name"]: option for option in options}
expected = {
    "shadow": ("choice", "Big 4x"), "gamma": ("real", 0.125), "full_screen": ("flag", True),
    "texture_detail_level": ("choice", "7"),
}
for name, (kind, value) in expected.items():
    if (by_name[name]["kind"], by_name[name]["value"]) != (kind, value):
        problems.append("%s is %s" % (name, by_name[name]))
if by_name["texture_detail_level"]["position"] != 7:
    problems.append("the position outside the list: %s" % by_name["texture_detail_level"])
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF
echo "ok: --list --json holds every option of --list with its kind, value and choices or range"
