#!/usr/bin/env bash
# run_fuzzer.sh BINARY SEED_DIR SECONDS
# Runs every seed, then fuzzes for SECONDS from them. New inputs go to a scratch folder, so the
# committed corpus never changes behind anyone's back.
set -uo pipefail
binary=$1 seeds=$2 seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -seed=1 \
    -artifact_prefix="$scratch/" "$scratch" "$seeds" >"$scratch/log" 2>&1
status=$?
tail -n 30 "$scratch/log"
if [ "$status" -ne 0 ]; then
    for input in "$scratch"/crash-* "$scratch"/timeout-* "$scratch"/leak-* "$scratch"/oom-*; do
        [ -e "$input" ] && { echo "failing input $input:"; od -c "$input" | head -n 20; }
    done
fi
exit "$status"
