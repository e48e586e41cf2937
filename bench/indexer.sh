#!/usr/bin/env bash
# Whole-program figures of halcyra-indexer against a generated corpus of FEEDS (500) RSS feeds of ITEMS
# (50) stories each, served from loopback (bench/feed_corpus.py), without reader admission:
#
#   1. cold: a first pass into an empty folder and an empty state: wall time and peak resident memory;
#   2. unchanged: a second pass where every feed answers 304: wall time and peak resident memory;
#   3. (bench_indexer_parse_benchmark) parse and normalise throughput, and the documents of 25,000
#      reader-ready stories: the largest one against the 2 MiB the client keeps of a document.
#
# Each whole-program figure is the median of RUNS (3) rounds.
#
#   bench/indexer.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target halcyra-indexer bench_indexer_parse_benchmark >/dev/null

runs=${RUNS:-3}
feeds=${FEEDS:-500}
items=${ITEMS:-50}
indexer=build/indexer/halcyra-indexer
work=$(mktemp -d)
server_pid=""
trap '[[ -z "$server_pid" ]] || kill "$server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

python3 -B bench/feed_corpus.py --feeds "$feeds" --items "$items" --sources "$work/sources.json" >"$work/server.txt" &
server_pid=$!
for _ in $(seq 100); do [[ -s "$work/server.txt" ]] && break; sleep 0.1; done
[[ -s "$work/server.txt" ]] || { echo "indexer: the corpus server did not start" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One pass; prints "seconds peak-KiB" and keeps the summary line in $work/summary.json.
pass() {
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$indexer" run --sources "$work/sources.json" \
    --out "$work/out" --state "$work/state.sqlite" --admit 0 --json >"$work/lines.json"
  grep '"type":"summary"' "$work/lines.json" >"$work/summary.json" || true
  cat "$work/time.txt"
}

cold=() warm=()
for round in $(seq "$runs"); do
  rm -rf "$work/out" "$work/state.sqlite"*
  cold+=("$(pass)")
  warm+=("$(pass)")
  grep -q '"unchanged":'"$feeds" "$work/summary.json" || { echo "indexer: the second pass was not all 304" >&2; cat "$work/summary.json" >&2; exit 1; }
done

printf '%s\n' "${cold[@]}" | awk '{ print $1 }' | median | xargs printf 'cold pass (%s feeds x %s items): %s s' "$feeds" "$items"
printf '%s\n' "${cold[@]}" | awk '{ print $2 / 1024 }' | median | xargs printf ', peak %.0f MiB\n'
printf '%s\n' "${warm[@]}" | awk '{ print $1 }' | median | xargs printf 'unchanged pass (all 304): %s s'
printf '%s\n' "${warm[@]}" | awk '{ print $2 / 1024 }' | median | xargs printf ', peak %.0f MiB\n'
build/bench/bench_indexer_parse_benchmark --benchmark_min_time=1
