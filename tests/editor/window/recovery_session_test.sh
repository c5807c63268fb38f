#!/usr/bin/env bash
# Nothing lost to a kill, through the real program on a virtual display: work stored and then
# killed with SIGKILL, and typing not stored yet when SIGTERM, SIGHUP or SIGINT comes, are offered
# at the next start on that file, and Restore (the default) brings them back for Ctrl+S to save; a clean end leaves
# no copy and the next start offers nothing; a second editor on a file open in another one asks
# first, and Cancel (the default) leaves the file to the first.
# Usage: recovery_session_test.sh BINARY. Exits 77 (skipped) when the X tools are missing.
set -euo pipefail
binary="$(realpath "${1:?usage: $0 BINARY}")"
# shellcheck source=/dev/null # the caption, written by the build beside the program
. "$(dirname "$binary")/app_info.sh"

for tool in xvfb-run xauth xdotool python3 timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (Debian packages xvfb, xauth, xdotool, python3)"
        exit 77
    fi
done

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
# The copies and the settings in folders of the test's own, never the user's.
export XDG_STATE_HOME="$folder/state" XDG_CONFIG_HOME="$folder/config"
export binary here app_caption app_name area="$folder/castle.loc"
export kept="$XDG_STATE_HOME/vordale-world-editor/recovery"
printf '[0]\r\nTitle=Gate\r\n' >"$area"

# The program runs on the virtual display, not offscreen, whatever the caller set.
# shellcheck disable=SC2016 # the inner script expands its variables itself
timeout 120 xvfb-run -a bash -c '
    set -euo pipefail
    fail() { echo "FAIL: $*"; exit 1; }
    pids=()
    trap "kill -9 \${pids[*]} 2>/dev/null || true" EXIT

    # Starts an editor on the area; its process in $pid, its window in $window.
    start() {
        env -u QT_QPA_PLATFORM "$binary" "$area" & pid=$!
        pids+=("$pid")
        window="$(timeout 20 xdotool search --sync --pid "$pid" --name "^$app_caption\$" |
            head -n 1)" || fail "no window captioned \"$app_caption\""
    }
    # The visible windows of the editor $pid named exactly `$1` (a search by name also finds the
    # main window, whose icon name is the program'"'"'s).
    named() {
        local id
        for id in $(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null); do
            [ "$(xdotool getwindowname "$id")" = "$1" ] && echo "$id"
        done
        return 0
    }
    # The message box or question of the editor $pid, within `$1` seconds; "" when none shows.
    box() {
        local shown
        for _ in $(seq $(($1 * 10))); do
            shown="$(named "$app_name" | head -n 1)"
            [ -n "$shown" ] && break
            sleep 0.1
        done
        echo "$shown"
    }
    answer() { # the box that shows, with the keys `$2...`; `$1` says what it is
        local shown
        shown="$(box 20)"
        [ -n "$shown" ] || fail "no box: $1"
        xdotool windowfocus --sync "$shown" key --delay 30 "${@:2}"
        for _ in $(seq 100); do named "$app_name" | grep -qx "$shown" || break; sleep 0.1; done
        ! named "$app_name" | grep -qx "$shown" || fail "the box stayed: $1"
        echo "$1: answered ${*:2}"
    }
    copies() { ls "$kept"/*.copy 2>/dev/null | wc -l; }
    # Types at the end of the title, reached with Tab from the first control.
    typeTitle() {
        xdotool windowfocus --sync "$window" key --delay 30 Tab Tab Tab End
        xdotool type --delay 30 "$1"
    }
    # Restore at the start: the question, then the message of what came back; then Ctrl+S.
    restoreAndSave() {
        answer "the unsaved work offered at start" Return
        answer "the message of what was restored" Return
        xdotool windowfocus --sync "$window" key ctrl+s
        sleep 0.5
        grep -q $'"'"'^Title='"'"'"$1"$'"'"'\r$'"'"' "$area" || fail "the title \"$1\" was not restored"
        echo "restored and saved: $1"
    }
    closeCleanly() {
        python3 "$here/close_window.py" "$window"
        timeout 20 tail --pid="$pid" -f /dev/null || fail "still running after close"
        wait "$pid" || fail "exit status $? after close"
        [ "$(copies)" -eq 0 ] || fail "a clean end left a copy"
    }

    # A stored change, then SIGKILL: the copy written a second after the change brings it back.
    start
    typeTitle "house"
    xdotool key --delay 30 alt+Down # another exit: the window is stored
    for _ in $(seq 50); do [ "$(copies)" -eq 1 ] && break; sleep 0.1; done
    [ "$(copies)" -eq 1 ] || fail "no copy a few seconds after a stored change"
    kill -KILL "$pid"; wait "$pid" 2>/dev/null || true
    echo "killed with SIGKILL after a stored change"
    start
    restoreAndSave "Gatehouse"
    closeCleanly

    # Typing not stored, and at once SIGTERM, SIGHUP or SIGINT: the copy is written before the end,
    # which is by that signal.
    title="Gatehouse"; n=0
    for signal in TERM HUP INT; do
        n=$((n + 1))
        start
        [ -z "$(box 1)" ] || fail "a start after a clean end offered something"
        title="$title$n"
        typeTitle "$n"
        kill "-$signal" "$pid"
        status=0; wait "$pid" 2>/dev/null || status=$?
        [ "$status" -eq $((128 + $(kill -l "$signal"))) ] ||
            fail "SIG$signal ended the editor with status $status, not by the signal"
        [ "$(copies)" -eq 1 ] || fail "SIG$signal with typing not stored left no copy"
        echo "ended by SIG$signal with typing not stored"
        start
        restoreAndSave "$title"
        closeCleanly
    done
    echo "a clean end left no copy"

    # A second editor on the file asks; Cancel, the default, leaves it to the first.
    start
    first="$pid"; firstWindow="$window"
    for _ in $(seq 50); do ls "$kept"/*.note >/dev/null 2>&1 && break; sleep 0.1; done
    ls "$kept"/*.note >/dev/null 2>&1 || fail "the first editor left no note of the file"
    env -u QT_QPA_PLATFORM "$binary" "$area" & pid=$!
    pids+=("$pid")
    answer "the question of the second editor" Return
    window="$(timeout 20 xdotool search --sync --pid "$pid" --name "^$app_caption\$" | head -n 1)" ||
        fail "the second editor showed no window"
    kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
    [ "$(copies)" -eq 0 ] || fail "the second editor, cancelled, left a copy"
    pid="$first"; window="$firstWindow"
    closeCleanly
    echo "a second editor asked first"
'
echo "PASS"
