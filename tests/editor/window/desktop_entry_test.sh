#!/usr/bin/env bash
# The desktop entry as desktop environments read it: desktop-file-validate must find no error and
# no warning in it (hints are advice only).
# Usage: desktop_entry_test.sh DESKTOP-FILE-VALIDATE ENTRY
set -euo pipefail
validate="${1:?usage: $0 DESKTOP-FILE-VALIDATE ENTRY}"
entry="${2:?usage: $0 DESKTOP-FILE-VALIDATE ENTRY}"
status=0
report="$("$validate" "$entry" 2>&1)" || status=$?
[ -z "$report" ] || echo "$report"
if [ "$status" -ne 0 ] || grep -qE ': (error|warning):' <<<"$report"; then
    echo "FAIL: $entry"
    exit 1
fi
grep -qx 'Exec=vordale-world-editor %f' "$entry" || { echo "FAIL: Exec takes no file"; exit 1; }
grep -qx 'MimeType=application/x-vordale-world;' "$entry" || { echo "FAIL: no MimeType"; exit 1; }
echo "PASS"
