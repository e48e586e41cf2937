#!/usr/bin/env bash
# Idle CPU of the whole program: starts it against the demo (scripts/run), waits until its window has
# settled, then prints the CPU time (user + system) the program used over the next 10 s. Nothing moves
# on an idle window, so the figure should stay under 0.1 s.
#
# The window is a real X11 window under Xvfb, drawn by Mesa's llvmpipe as on a desktop without a GPU,
# so every redraw costs what it would cost a user. IDLE_PLATFORM=offscreen measures the offscreen
# platform instead (its software renderer hides much of the cost of a redraw). Further arguments go to
# the program, e.g. --window-size 800x600.
#
# Settled: at least SETTLE_MIN (3) seconds after the program started, the first second in which it used
# less than 0.05 s of CPU; after SETTLE_MAX (30) seconds the measurement starts anyway and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

platform=${IDLE_PLATFORM:-xcb}
if [[ "$platform" == xcb && -z "${HALCYRA_IDLE_UNDER_XVFB:-}" ]]; then
  scripts/build default >/dev/null
  HALCYRA_IDLE_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

settle_min=${SETTLE_MIN:-3}
settle_max=${SETTLE_MAX:-30}
measure_seconds=10
ticks_per_second=$(getconf CLK_TCK)

work=$(mktemp -d)
run_pid=""
program_pid=""
cleanup() {
  [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null || true
  [[ -n "$run_pid" ]] && wait "$run_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM="$platform" XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
scripts/run --data-dir "$work/data" --window-size 1280x800 "$@" >"$work/run.log" 2>&1 &
run_pid=$!

# The program is the child of scripts/run (which keeps the demo server beside it).
for _ in $(seq 600); do
  program_pid=$(pgrep -P "$run_pid" -x halcyra-news || true)
  [[ -n "$program_pid" ]] && break
  kill -0 "$run_pid" 2>/dev/null || { cat "$work/run.log" >&2; echo "idle_cpu: the program did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -n "$program_pid" ]] || { echo "idle_cpu: the program did not start" >&2; exit 1; }

# utime + stime of the program, in clock ticks (fields 14 and 15 of /proc/<pid>/stat; the name in
# field 2 has no spaces here).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

started=$(date +%s.%N)
sleep "$settle_min"
settled=""
while :; do
  before=$(cpu_ticks)
  sleep 1
  after=$(cpu_ticks)
  waited=$(awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { printf "%.0f", n - s }')
  if (( (after - before) * 100 < 5 * ticks_per_second )); then settled="after ${waited} s"; break; fi
  if (( waited >= settle_max )); then settled="never (still busy after ${waited} s)"; break; fi
done

before=$(cpu_ticks)
sleep "$measure_seconds"
after=$(cpu_ticks)
kill -0 "$program_pid" 2>/dev/null || { cat "$work/run.log" >&2; echo "idle_cpu: the program ended" >&2; exit 1; }
awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$measure_seconds" -v p="$platform" -v settled="$settled" \
  'BEGIN { printf "idle CPU (%s): %.2f s over %d s once settled (%s); target under 0.10 s\n", p, t / hz, s, settled }'
