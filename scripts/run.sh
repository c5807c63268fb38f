#!/usr/bin/env bash
# Builds the editor alone (installing what is missing) and starts it, with any arguments given
# (a world file to open). The tests, the benchmark and the fuzzers are left for scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --parallel --target vordale-world-editor
exec "$root/build/editor/vordale-world-editor" "$@"
