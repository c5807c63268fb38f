#!/usr/bin/env bash
# Builds the editor (installing what is missing) and makes its Debian package in ./build:
# vordale-world-editor_VERSION_ARCH.deb, which `sudo apt install ./build/vordale-world-editor_*.deb`
# installs with what it needs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --parallel --target vordale-world-editor
cd "$root/build"
cpack -G DEB
