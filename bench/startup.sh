#!/usr/bin/env bash
# Whole-program start-up: runs the program with --screenshot five times on a fresh data folder and
# prints the median wall time and peak memory. The figure includes the one-second quiet period that
# --screenshot waits for before it saves the window.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/runner/halcyra-news}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} XDG_RUNTIME_DIR="$work"
for i in $(seq "$runs"); do
  /usr/bin/time -f "%e %M" -o "$work/time.$i" "$binary" --data-dir "$work/data.$i" --screenshot "$work/shot.$i.png" >/dev/null 2>&1
done
cat "$work"/time.* | sort -n | awk -v n="$runs" '{t[NR]=$1; m[NR]=$2} END {
  printf "start to saved screenshot: median %.2f s (min %.2f, max %.2f) over %d runs; peak memory of the median run %d KiB\n",
    t[int((n+1)/2)], t[1], t[n], n, m[int((n+1)/2)] }'
