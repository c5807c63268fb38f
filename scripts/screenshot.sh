#!/usr/bin/env bash
# Takes docs/screenshot.png of the editor window under a virtual X display.
# Usage: scripts/screenshot.sh PATH-TO-vordale-world-editor [OUTPUT.png]
# Builds nothing: finds the window by the caption the build wrote beside the program (app_info.sh).
# Needs xvfb-run (xvfb, xauth), xdotool, and imagemagick's import and convert.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:?usage: $0 PATH-TO-vordale-world-editor [OUTPUT.png]}"
output="${2:-$root/docs/screenshot.png}"
binary="$(realpath "$binary")"
output="$(realpath -m "$output")"
info="$(dirname "$binary")/app_info.sh"
[ -r "$info" ] || { echo "$0: $info is missing: give the program in a build folder" >&2; exit 1; }
# shellcheck source=/dev/null # written by the build
. "$info"

for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 1; }
done

# The inner part runs on the virtual display: start the editor, wait for its window, grab it.
export binary output app_caption
# shellcheck disable=SC2016 # the inner script expands its variables itself
xvfb-run -a -s "-screen 0 640x400x24" bash -c '
    set -euo pipefail
    "$binary" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    for _ in $(seq 100); do
        window="$(xdotool search --name "^$app_caption\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the editor window did not appear" >&2; exit 1; }
    sleep 1 # let the first paint finish
    import -window "$window" "$output.tmp.png"
    convert "$output.tmp.png" -strip "$output"
    rm -f "$output.tmp.png"
'
echo "wrote $output"
