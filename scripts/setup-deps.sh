#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when any is missing.
# Safe to run again: with everything present it only checks.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    # the area map's SVG pictures (QSvgGenerator)
    qt6-svg-dev
    # tests (acl: setfacl, to give a test file an access list), benchmark (glib: GKeyFile), fuzzing
    libgtest-dev libgmock-dev libbenchmark-dev libglib2.0-dev clang libclang-rt-14-dev acl
    # the tests' reader of the recorded profile cases (JSON lines)
    nlohmann-json3-dev
    strace # the fault-injection test: each system call of a save failing in turn (-e inject)
    # the window under a virtual display (smoke test, screenshot)
    xvfb xauth xdotool x11-utils imagemagick python3
    # the desktop entry's check
    desktop-file-utils
    # the Debian package (dpkg-shlibdeps finds its Depends) and its test
    dpkg-dev shared-mime-info
    # metric-compatible fonts for the form's Windows fonts
    fonts-liberation fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
