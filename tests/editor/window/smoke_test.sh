#!/usr/bin/env bash
# Installs the editor into a temporary prefix and starts the installed binary under Xvfb: its
# window must appear under its caption with a client area of 536 x 318 pixels; Ctrl+M must show the
# area map beside it; closing the window with a title typed must ask first, go on when cancelled,
# and end the program with status 0 when the work is let go, the map open as it is. Then its
# command line (command_line_check.sh).
# Usage: smoke_test.sh BUILD-DIR PREFIX. Exits 77 (skipped) when the X tools are missing.
set -euo pipefail
build="${1:?usage: $0 BUILD-DIR PREFIX}"
prefix="${2:?usage: $0 BUILD-DIR PREFIX}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null # the caption, written by the build
. "$build/editor/app_info.sh"

for tool in xvfb-run xauth xdotool xwininfo python3 timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (Debian packages xvfb, xauth, xdotool, x11-utils, python3)"
        exit 77
    fi
done

# The editor's recovery copies and settings in folders of the test's own, never the user's.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config"

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/vordale-world-editor share/applications/vordale-world-editor.desktop \
    share/icons/hicolor/32x32/apps/vordale-world-editor.xpm \
    share/mime/packages/vordale-world-editor.xml; do
    [ -e "$prefix/$file" ] || { echo "FAIL: not installed: $file"; exit 1; }
done

export binary="$prefix/bin/vordale-world-editor" here app_caption
# The program runs on the virtual display, not offscreen, whatever the caller set.
# shellcheck disable=SC2016 # the inner script expands its variables itself
timeout 90 xvfb-run -a bash -c '
    set -euo pipefail
    env -u QT_QPA_PLATFORM "$binary" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window="$(timeout 20 xdotool search --sync --name "^$app_caption\$" | head -n 1)" ||
        { echo "FAIL: no window captioned \"$app_caption\""; exit 1; }
    size="$(xwininfo -id "$window" | awk "/Width:/ {w=\$2} /Height:/ {h=\$2} END {print w \"x\" h}")"
    echo "window $window, client area $size"
    [ "$size" = "536x318" ] || { echo "FAIL: client area $size, expected 536x318"; exit 1; }
    # The area map, a window of its own, stays open while the editor closes.
    xdotool windowfocus --sync "$window" key ctrl+m
    timeout 20 xdotool search --sync --onlyvisible --name "^Area map - the new area\$" >/dev/null ||
        { echo "FAIL: Ctrl+M showed no area map"; exit 1; }
    echo "area map shown"
    # An unsaved title: closing asks first. Escape cancels and the editor goes on; asked again,
    # Alt+D lets the work go and the editor ends.
    asking() { xdotool search --onlyvisible --name "^Vordale World Editor\$"; }
    xdotool windowfocus --sync "$window"
    xdotool key --delay 30 Tab Tab Tab
    xdotool type --delay 30 "Hall"
    for answer in Escape alt+d; do
        python3 "$here/close_window.py" "$window"
        for _ in $(seq 200); do question="$(asking | head -n 1)" && [ -n "$question" ] && break; sleep 0.1; done
        [ -n "$question" ] || { echo "FAIL: closing with an unsaved title asked nothing"; exit 1; }
        kill -0 "$pid" 2>/dev/null || { echo "FAIL: ended before the question was answered"; exit 1; }
        echo "closing asked (window $question); answered $answer"
        xdotool windowfocus --sync "$question"
        xdotool key --delay 30 "$answer"
        [ "$answer" = Escape ] || continue
        for _ in $(seq 200); do asking >/dev/null || break; sleep 0.1; done
        ! asking >/dev/null || { echo "FAIL: the question stayed after Escape"; exit 1; }
        kill -0 "$pid" 2>/dev/null || { echo "FAIL: Cancel did not keep the editor"; exit 1; }
    done
    status=0
    timeout 20 tail --pid="$pid" -f /dev/null || { echo "FAIL: still running after close"; exit 1; }
    wait "$pid" || status=$?
    trap - EXIT
    [ "$status" -eq 0 ] || { echo "FAIL: exit status $status after close"; exit 1; }
    echo "closed; exit status 0"
'
timeout 90 xvfb-run -a env -u QT_QPA_PLATFORM "$here/command_line_check.sh" "$binary" "$app_caption"
echo "PASS"
