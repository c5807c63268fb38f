#!/usr/bin/env bash
# The command line of the installed program, on an X display: a file named there is loaded as Load
# loads it (here one whose name is not valid UTF-8, after an option of Qt's own), a file that does
# not exist yet is created by the first Save without a dialog, and two files or an unknown option
# give the usage on standard error and status 2.
# Usage (on a display, from smoke_test.sh): command_line_check.sh BINARY CAPTION
set -euo pipefail
binary="${1:?usage: $0 BINARY CAPTION}"
caption="${2:?usage: $0 BINARY CAPTION}"
folder="$(mktemp -d)"
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT

# Starts the editor on `$1` (after the options that follow `$2`), walks to the title box with the
# keyboard, presses End, types `$2` and saves with Ctrl+S; then closes the window.
edit_title() {
    "$binary" "${@:3}" "$1" & pid=$!
    local window
    window="$(timeout 20 xdotool search --sync --name "^$caption\$" | head -n 1)" ||
        { echo "FAIL: no window for $1"; exit 1; }
    xdotool windowfocus --sync "$window"
    xdotool key --delay 30 Tab Tab Tab End
    xdotool type --delay 30 "$2"
    xdotool key --delay 30 ctrl+s
    sleep 0.5
    if xdotool search --name "^Save Vordale Area\$" >/dev/null; then
        echo "FAIL: Save showed its dialog for $1"
        exit 1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

existing="$folder/gate-"$'\xff'".loc"
printf '[0]\r\nTitle=Gate\r\n' >"$existing"
edit_title "$existing" "house" -style Fusion
grep -q $'^Title=Gatehouse\r$' "$existing" ||
    { echo "FAIL: the file named on the command line was not loaded and saved back"; exit 1; }
echo "a file after a Qt option: loaded and saved back"

missing="$folder/new.loc"
edit_title "$missing" "Yard"
grep -q $'^Title=Yard\r$' "$missing" ||
    { echo "FAIL: the first Save did not create the missing file"; exit 1; }
echo "a missing file: created by the first Save"

# Two files, or an option the editor does not know: one line of usage, status 2, no window.
usage_case() {
    local what="$1" status=0
    shift
    "$binary" "$@" >"$folder/out" 2>"$folder/err" || status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: $what: status $status, expected 2"; exit 1; }
    [ ! -s "$folder/out" ] || { echo "FAIL: $what: printed on standard output"; exit 1; }
    printf 'usage: vordale-world-editor [FILE]\n       vordale-world-editor --check FILE...\n' |
        diff -u - "$folder/err" || { echo "FAIL: $what: no usage on standard error"; exit 1; }
    echo "$what: usage, status 2"
}
usage_case "two files" "$existing" "$missing"
usage_case "an unknown option" --frobnicate "$missing"
