#!/usr/bin/env bash
# render_map as the documentation runs it, with no display: the keep's map as a PNG and an SVG
# picture, status 2 and nothing written for a bad command line or a world file that is missing.
# Usage: render_map_test.sh RENDER_MAP DATA-DIR (DATA-DIR holds keep.loc)
set -euo pipefail
program="${1:?usage: $0 RENDER_MAP DATA-DIR}"
data="${2:?usage: $0 RENDER_MAP DATA-DIR}"
[ -f "$data/keep.loc" ] || { echo "FAIL: test data missing: $data/keep.loc"; exit 1; }
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

"$program" "$data/keep.loc" "$folder/keep.png"
signature="$(head -c 8 "$folder/keep.png" | od -An -tx1 | tr -d ' \n')"
[ "$signature" = 89504e470d0a1a0a ] || { echo "FAIL: keep.png is no PNG file ($signature)"; exit 1; }

"$program" "$data/keep.loc" "$folder/keep.svg"
for title in Gate "Great Hall" Battlements Crypt forest 150; do
    grep -q ">$title<" "$folder/keep.svg" || { echo "FAIL: keep.svg does not show $title"; exit 1; }
done

expect_status() {
    local what="$1" expected="$2" status=0
    shift 2
    "$program" "$@" 2>/dev/null || status=$?
    [ "$status" -eq "$expected" ] || { echo "FAIL: $what: status $status, expected $expected"; exit 1; }
}
expect_status "no arguments" 2
expect_status "a missing world file" 2 "$folder/missing.loc" "$folder/missing.png"
[ ! -e "$folder/missing.png" ] || { echo "FAIL: a picture written for a missing file"; exit 1; }
expect_status "a folder that is missing" 1 "$data/keep.loc" "$folder/gone/keep.png"
echo "render_map: PNG, SVG and failures as expected"
