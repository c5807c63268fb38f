#!/usr/bin/env bash
# Makes the Debian package from the build (cpack -G DEB, into WORK-DIR) and checks it as apt would
# install it: its name, version and Depends, exactly the program, its desktop entry, its icon and
# the MIME type of world files, and, unpacked into a temporary root (dpkg -x), a program that runs,
# a desktop entry that validates and a MIME type that the MIME database takes.
# Usage: package_test.sh BUILD-DIR WORK-DIR [DESKTOP-FILE-VALIDATE]
# Exits 77 (skipped) where the Debian tools are missing (dpkg-dev).
set -euo pipefail
build="${1:?usage: $0 BUILD-DIR WORK-DIR [DESKTOP-FILE-VALIDATE]}"
work="${2:?usage: $0 BUILD-DIR WORK-DIR [DESKTOP-FILE-VALIDATE]}"
validate="${3:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (Debian packages cmake, dpkg-dev)"
        exit 77
    fi
done
# shellcheck source=/dev/null # the name and version, written by the build
. "$build/editor/app_info.sh"

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not make the package"; }
packages=("$work"/vordale-world-editor_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single package in $work"
package="${packages[0]}"
arch="$(dpkg --print-architecture)"
[ "$(basename "$package")" = "vordale-world-editor_${app_version}_${arch}.deb" ] ||
    fail "the package is named $(basename "$package")"
echo "package $(basename "$package")"

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" = vordale-world-editor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$app_version" ] || fail "Version: $(field Version), not $app_version"
depends="$(field Depends)"
echo "Depends: $depends"
names="$(tr ',' '\n' <<<"$depends" | awk '{print $1}')"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$library" <<<"$names" || fail "Depends lacks $library"
done

# The files it installs, and nothing else (folders apart).
expected="./usr/bin/vordale-world-editor
./usr/share/applications/vordale-world-editor.desktop
./usr/share/icons/hicolor/32x32/apps/vordale-world-editor.xpm
./usr/share/mime/packages/vordale-world-editor.xml"
files="$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ {print $NF}' | sort)"
[ "$files" = "$expected" ] || { printf 'the package holds:\n%s\n' "$files"; fail "wrong files"; }

root="$work/root"
dpkg -x "$package" "$root"
program="$root/usr/bin/vordale-world-editor"
[ -x "$program" ] || fail "the program is not executable"
usage="$(QT_QPA_PLATFORM=offscreen "$program" --help 2>/dev/null)" || fail "--help failed"
[[ "$(head -n 1 <<<"$usage")" == "usage: vordale-world-editor "* ]] || fail "--help printed: $usage"

if [ -n "$validate" ]; then
    "$here/../editor/window/desktop_entry_test.sh" "$validate" \
        "$root/usr/share/applications/vordale-world-editor.desktop" || fail "the desktop entry"
else
    echo "desktop-file-validate not found: the packaged desktop entry is not validated"
fi

mime="$root/usr/share/mime"
grep -q '<glob pattern="\*.loc"/>' "$mime/packages/vordale-world-editor.xml" ||
    fail "the MIME type does not match *.loc"
if command -v update-mime-database >/dev/null; then
    report="$(update-mime-database "$mime" 2>&1)" ||
        { echo "$report"; fail "the MIME database does not take the type"; }
    [ -f "$mime/application/x-vordale-world.xml" ] || fail "no application/x-vordale-world"
else
    echo "update-mime-database not found: the MIME type is not read"
fi
echo "PASS"
