#!/usr/bin/env bash
# Times the editor's start-up to its shown window against the bare Qt window's, all built in
# BUILD-DIR, under Xvfb, and prints the medians and their ratios to the bare window. The window
# with one label between them shows what any window with text pays beyond the bare one; the goal
# is the editor's first paint within 1.2 times that window's, and the last line says whether it
# holds.
# Usage: bench/startup/time_startup.sh [BUILD-DIR [RUNS]]   (default: build, 30 runs)
# Needs xvfb-run (xvfb, xauth) and python3.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath "${1:-$root/build}")"
runs="${2:-30}"
bare="$build/bench/startup/bare_window"
label="$build/bench/startup/label_window"
editor="$build/editor/vordale-world-editor"
for program in "$bare" "$label" "$editor"; do
    [ -x "$program" ] || { echo "$0: $program is not built" >&2; exit 1; }
done
# All on the virtual display, whatever platform the caller set.
exec xvfb-run -a env -u QT_QPA_PLATFORM python3 "$root/bench/startup/time_startup.py" \
    --goal 1.2 "$runs" "$bare" "$label" "$editor"
