#!/usr/bin/env bash
# Takes docs/screenshot.png of the editor window under a virtual X display of 1600 x 1000; given a
# world file, the editor opens it and the area map (Ctrl+M) is taken as well, as it first opens,
# into docs/area-map-window.png.
# Usage: scripts/screenshot.sh PATH-TO-vordale-world-editor [OUTPUT.png [WORLD.loc [MAP.png]]]
# Builds nothing: finds the window by the caption the build wrote beside the program (app_info.sh).
# Needs xvfb-run (xvfb, xauth), xdotool, and imagemagick's import and convert.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:?usage: $0 PATH-TO-vordale-world-editor [OUTPUT.png [WORLD.loc [MAP.png]]]}"
output="${2:-$root/docs/screenshot.png}"
world="${3:-}"
map_output="${4:-$root/docs/area-map-window.png}"
binary="$(realpath "$binary")"
output="$(realpath -m "$output")"
map_output="$(realpath -m "$map_output")"
[ -z "$world" ] || world="$(realpath "$world")"
info="$(dirname "$binary")/app_info.sh"
[ -r "$info" ] || { echo "$0: $info is missing: give the program in a build folder" >&2; exit 1; }
# shellcheck source=/dev/null # written by the build
. "$info"

for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 1; }
done

# The inner part runs on the virtual display: start the editor, wait for its window, grab it; then
# the map's, as the map opens itself beside the editor, with nothing pressed in it.
export binary output world map_output app_caption
# shellcheck disable=SC2016 # the inner script expands its variables itself
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    set -euo pipefail
    find_window() {
        for _ in $(seq 100); do
            found="$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)"
            [ -n "$found" ] && { echo "$found"; return 0; }
            sleep 0.1
        done
        echo "the window \"$1\" did not appear" >&2
        return 1
    }
    grab() {
        import -window "$1" "$2.tmp.png"
        convert "$2.tmp.png" -strip "$2"
        rm -f "$2.tmp.png"
    }
    if [ -n "$world" ]; then "$binary" "$world" & else "$binary" & fi
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window="$(find_window "$app_caption")"
    sleep 1 # let the first paint finish
    grab "$window" "$output"
    [ -n "$world" ] || exit 0
    xdotool windowfocus --sync "$window" key ctrl+m
    map="$(find_window "Area map - $(basename "$world")")"
    sleep 1
    grab "$map" "$map_output"
'
echo "wrote $output${world:+ and $map_output}"
