#!/usr/bin/env bash
# `vordale-world-editor --check FILE...` and `--help` with no display of any kind, as a game's
# content check runs them: the findings of each file on standard output, one a line after the
# file's name; status 0 when no file has an error or a warning, 1 when one has, 2 for a usage error
# or a file that cannot be read (its reason on standard error). Each file is checked alone, though
# a load merges into the tables.
# Usage: check_command_test.sh BINARY DATA-DIR (DATA-DIR holds broken.loc and sound.loc)
set -euo pipefail
binary="$(realpath "${1:?usage: $0 BINARY DATA-DIR}")"
data="${2:?usage: $0 BINARY DATA-DIR}"
for file in broken.loc sound.loc; do
    [ -f "$data/$file" ] || { echo "FAIL: test data missing: $data/$file"; exit 1; }
done
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Runs the program in the data folder with the arguments after the first three, then compares
# its status with `$2`, its standard output with `$3` and its standard error with `$4` (each a
# text of whole lines, or empty). `$1` names the case.
case_of() {
    local what="$1" status=0 expected_status="$2" expected_out="$3" expected_err="$4"
    shift 4
    (cd "$data" && "$binary" "$@") >"$folder/out" 2>"$folder/err" || status=$?
    [ "$status" -eq "$expected_status" ] ||
        { echo "FAIL: $what: status $status, expected $expected_status"; cat "$folder/err"; exit 1; }
    diff -u <(printf '%s' "$expected_out") "$folder/out" ||
        { echo "FAIL: $what: standard output differs"; exit 1; }
    diff -u <(printf '%s' "$expected_err") "$folder/err" ||
        { echo "FAIL: $what: standard error differs"; exit 1; }
    echo "$what: status $status"
}

broken="broken.loc: room 0: the up exit leads to 150, outside the area's rooms 0 to 99
broken.loc: room 1: the north exit's loc \"4.5\" is rounded: it leads to room 4, which has no title
broken.loc: room 1: the south exit's loc \"abc\" is not a number: it leads to room 0
broken.loc: room 1: the down exit leads to room 5, which has no title
broken.loc: room 2: no exit of another room leads here
broken.loc: room 2: the north exit leads to room 3 in the area \"forest\", not checked against this one
"
sound="sound.loc: room 1: the up exit leads to room 7, and no exit of room 7 leads back to room 1
"
usage="usage: vordale-world-editor [FILE]
       vordale-world-editor --check FILE...
"

case_of "notes only" 0 "$sound" "" --check sound.loc
# Room 2 of broken.loc would still be there for sound.loc, had the second load merged into the first.
case_of "errors and warnings, then notes" 1 "$broken$sound" "" --check broken.loc sound.loc
: >"$folder/empty.loc"
case_of "a file with no room" 1 "$folder/empty.loc: holds no room with a title
" "" --check "$folder/empty.loc"
case_of "a missing file" 2 "$sound" "cannot read \"missing.loc\": No such file or directory
" --check missing.loc sound.loc
# Into one log, as a build collects it: the lines in the order of the files.
status=0
(cd "$data" && "$binary" --check sound.loc missing.loc) >"$folder/log" 2>&1 || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: one log: status $status, expected 2"; exit 1; }
diff -u <(printf '%scannot read "missing.loc": No such file or directory\n' "$sound") "$folder/log" ||
    { echo "FAIL: one log: the lines are not in the order of the files"; exit 1; }
echo "one log: in the order of the files"
case_of "a folder" 2 "" "cannot read \"$folder\": not a regular file
" --check "$folder"
case_of "no file" 2 "" "$usage" --check
case_of "an unknown option" 2 "" "$usage" --check --frobnicate sound.loc
case_of "the help" 0 "$usage" "" --help
echo "PASS"
