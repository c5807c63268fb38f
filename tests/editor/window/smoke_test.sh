#!/usr/bin/env bash
# Installs the editor into a temporary prefix and starts the installed binary under Xvfb: its
# window must appear under its caption with a client area of 536 x 318 pixels, and closing the
# window must end the program with status 0. Then its command line (command_line_check.sh).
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
    python3 "$here/close_window.py" "$window"
    status=0
    timeout 20 tail --pid="$pid" -f /dev/null || { echo "FAIL: still running after close"; exit 1; }
    wait "$pid" || status=$?
    trap - EXIT
    [ "$status" -eq 0 ] || { echo "FAIL: exit status $status after close"; exit 1; }
    echo "closed; exit status 0"
'
timeout 90 xvfb-run -a env -u QT_QPA_PLATFORM "$here/command_line_check.sh" "$binary" "$app_caption"
echo "PASS"
