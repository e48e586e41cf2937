#!/usr/bin/env bash
# Whole-program figures of the Today feed, under Xvfb with Mesa's software renderer (llvmpipe), as on
# a desktop without a GPU, against the demo server whose English "latest" index is lengthened to
# STORIES stories (bench/long_feed.py) so that the feed can be scrolled through 300 of them:
#
#   1. scrolling: the program scrolls the Today feed at 1280x800 until 300 stories are loaded and the
#      end is reached; frame times (p50/p95/p99) and resident memory afterwards (bench_feed_probe);
#   2. idle: CPU time over 10 s with the feed shown and nothing moving;
#   3. first frame: process start to the first frame that shows the cached Today feed with its text,
#      RUNS (5) times on the data folder the runs above filled; the median. Then the same without
#      --trust-cert, as a user starts the program (the two should not differ: the demo's certificate
#      is compared when a connection meets it, nothing is read for it at start); the refresh after the
#      first frame then fails, which the figure does not see. Last, the floor: an empty Qt Quick window
#      (bench_empty_window_probe), its first frame and resident memory.
#
#   bench/feed.sh [only]   only: scroll, idle or first-frame (default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${HALCYRA_FEED_UNDER_XVFB:-}" ]]; then
  cmake --build --preset default --target bench_feed_probe bench_empty_window_probe halcyra-demo-server >/dev/null
  HALCYRA_FEED_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

only=${1:-all}
runs=${RUNS:-5}
stories=${STORIES:-330}
probe=build/bench/bench_feed_probe

source scripts/lib/demo_server.sh
work=$(mktemp -d)
trap 'stop_demo_server; rm -rf "$work"' EXIT
chmod 700 "$work"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" LIBGL_ALWAYS_SOFTWARE=1

python3 -B bench/long_feed.py build/tools/demo_data "$work/demo" --language en --stories "$stories"
start_demo_server --data "$work/demo" || { echo "feed: could not start the demo server" >&2; exit 1; }
options=(--data-dir "$work/data" --news-server "$demo_url" --trust-cert "$demo_certificate"
  --account-server "" --translation-server "" --window-size 1280x800)

if [[ "$only" == all || "$only" == scroll ]]; then
  echo "== scrolling the Today feed through 300 stories at 1280x800"
  "$probe" --measure scroll --stories 300 "${options[@]}"
fi
if [[ "$only" == all || "$only" == idle ]]; then
  echo "== idle with the feed shown"
  "$probe" --measure idle --seconds 10 "${options[@]}"
fi
if [[ "$only" == all || "$only" == first-frame ]]; then
  # The cached copy is what the first frame shows: make sure one exists.
  [[ -d "$work/data" ]] || "$probe" --measure idle --seconds 1 "${options[@]}" >/dev/null
  echo "== start to the first frame of the cached Today feed"
  first_frames() {
    rm -f "$work/first-frame"
    for i in $(seq "$runs"); do
      started=$(date +%s%6N)
      "$probe" --measure first-frame "$@" >"$work/first-frame.$i"
      shown=$(sed -n 's/^first_feed_frame_epoch_us: //p' "$work/first-frame.$i")
      echo $(((shown - started) / 1000)) $(sed -n 's/^first_feed_frame_cpu_s: //p' "$work/first-frame.$i") \
        $(sed -n 's/^first_feed_frame_main_thread_cpu_s: //p' "$work/first-frame.$i") >>"$work/first-frame"
    done
    # Wall time depends on what else the machine runs; CPU time (user + system) much less.
    sort -n "$work/first-frame" | awk -v n="$runs" '{ t[NR] = $1 } END {
      printf "first_feed_frame_ms: median %d (min %d, max %d) over %d runs\n", t[int((n + 1) / 2)], t[1], t[n], n }'
    sort -n -k2 "$work/first-frame" | awk -v n="$runs" '{ c[NR] = $2 } END {
      printf "first_feed_frame_cpu_s: median %.3f (min %.3f, max %.3f)\n", c[int((n + 1) / 2)], c[1], c[n] }'
    sort -n -k3 "$work/first-frame" | awk -v n="$runs" '{ c[NR] = $3 } END {
      printf "first_feed_frame_main_thread_cpu_s: median %.3f (min %.3f, max %.3f)\n", c[int((n + 1) / 2)], c[1], c[n] }'
  }
  first_frames "${options[@]}"
  echo "steps of the last run (ms after main, CPU s):"
  sed -n 's/^phase: /  /p' "$work/first-frame.$runs"
  echo "== the same, without --trust-cert"
  first_frames --data-dir "$work/data" --news-server "$demo_url" --account-server "" --translation-server "" \
    --window-size 1280x800
  echo "== floor: an empty Qt Quick window"
  rm -f "$work/empty"
  for i in $(seq "$runs"); do
    started=$(date +%s%6N)
    build/bench/bench_empty_window_probe --window-size 1280x800 >"$work/empty.$i"
    shown=$(sed -n 's/^first_frame_epoch_us: //p' "$work/empty.$i")
    echo $(((shown - started) / 1000)) $(sed -n 's/^first_frame_cpu_s: //p' "$work/empty.$i") \
      $(sed -n 's/^rss_kib: //p' "$work/empty.$i") >>"$work/empty"
  done
  sort -n "$work/empty" | awk -v n="$runs" '{ t[NR] = $1; c[NR] = $2; m[NR] = $3 } END {
    printf "empty_window_first_frame_ms: median %d (min %d, max %d); CPU %.3f s, rss %d KiB in the median run\n",
      t[int((n + 1) / 2)], t[1], t[n], c[int((n + 1) / 2)], m[int((n + 1) / 2)] }'
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
fi
