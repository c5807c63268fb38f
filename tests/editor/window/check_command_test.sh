#!/usr/bin/env bash
# The program with no display of any kind, as a game's content check or a user over ssh runs it.
# `--check FILE...`: the findings of each file on standard output, one a line after the file's
# name; status 0 when no file has an error or a warning, 1 when one has, 2 for a usage error or a
# file that cannot be read (its reason on standard error). Each file is checked alone, though a
# load merges into the tables. `--help` and `--version` print and end; a start of the window says
# there is no display, with status 2, instead of Qt's abort; a failed write is never a success.
# Usage: check_command_test.sh BINARY DATA-DIR APP-INFO (DATA-DIR holds broken.loc and sound.loc;
# APP-INFO is the app_info.sh the build wrote beside the program)
set -euo pipefail
binary="$(realpath "${1:?usage: $0 BINARY DATA-DIR APP-INFO}")"
data="${2:?usage: $0 BINARY DATA-DIR APP-INFO}"
# shellcheck source=/dev/null # the name and version, written by the build
. "${3:?usage: $0 BINARY DATA-DIR APP-INFO}"
# shellcheck disable=SC2154 # both set by app_info.sh
version="$app_name $app_version"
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
case_of "the version" 0 "$version
" "" --version
case_of "the version beside a check" 0 "$version
" "" --check sound.loc --version

# The help: the usage first, then each option on a line of its own.
status=0
"$binary" --help >"$folder/out" 2>"$folder/err" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the help: status $status, expected 0"; exit 1; }
[ ! -s "$folder/err" ] || { echo "FAIL: the help: printed on standard error"; exit 1; }
diff -u <(printf '%s' "$usage") <(head -n 2 "$folder/out") ||
    { echo "FAIL: the help does not begin with the usage"; exit 1; }
for option in "FILE" "--check" "-h, --help" "--version" "--"; do
    [ "$(grep -c -- "^  $option " "$folder/out")" -eq 1 ] ||
        { echo "FAIL: the help has no line of its own for $option"; cat "$folder/out"; exit 1; }
done
echo "the help: status 0, a line for each option"

# Standard output that cannot be written: status 2 and the reason, never a success.
for what in --help --version; do
    status=0
    "$binary" "$what" >/dev/full 2>"$folder/err" || status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: $what into a full disk: status $status, expected 2"; exit 1; }
    grep -q "^cannot write to standard output: " "$folder/err" ||
        { echo "FAIL: $what into a full disk: no reason given"; cat "$folder/err"; exit 1; }
    echo "$what into a full disk: status 2"
done

# A start of the window: no display, so one line and status 2, the file untouched.
no_display="cannot open a window: no display (set DISPLAY, or use --check)
"
cp "$data/sound.loc" "$folder/sound.loc"
case_of "a start without a display" 2 "" "$no_display"
case_of "a file to edit without a display" 2 "" "$no_display" "$folder/sound.loc"
cmp -s "$data/sound.loc" "$folder/sound.loc" || { echo "FAIL: the file was changed"; exit 1; }

# A display named but not there: Qt says what failed, then the program what it means, status 2.
display=65531
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
status=0
DISPLAY=":$display" "$binary" >"$folder/out" 2>"$folder/err" || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: an unreachable display: status $status, expected 2"; exit 1; }
unreachable="cannot open a window: no window system could be reached (check DISPLAY, or use --check)"
[ "$(tail -n 1 "$folder/err")" = "$unreachable" ] ||
    { echo "FAIL: an unreachable display: not told"; cat "$folder/err"; exit 1; }
echo "an unreachable display: status 2"

# A platform chosen by name needs no display: the window starts, and runs until it is ended.
status=0
timeout 3 "$binary" -platform offscreen >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || { echo "FAIL: -platform offscreen: status $status, not started"; exit 1; }
echo "-platform offscreen: started"
echo "PASS"
