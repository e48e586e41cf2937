#!/usr/bin/env bash
# Tab switching in the main shell, under Xvfb with Mesa's software renderer (llvmpipe), against the
# demo server: the time from choosing a tab to the next drawn frame (bench_shell_probe), at each
# WIDTH given (default 1280 and 599: the sidebar and the bottom bar layouts).
#
#   bench/shell.sh [WIDTH...]
#
# Start to the cached Today feed and idle CPU in the full shell: bench/feed.sh first-frame and
# bench/idle_cpu.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${HALCYRA_SHELL_UNDER_XVFB:-}" ]]; then
  cmake --build --preset default --target bench_shell_probe halcyra-demo-server >/dev/null
  HALCYRA_SHELL_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

widths=("$@")
[[ ${#widths[@]} -gt 0 ]] || widths=(1280 599)

source scripts/lib/demo_server.sh
work=$(mktemp -d)
trap 'stop_demo_server; rm -rf "$work"' EXIT
chmod 700 "$work"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" LIBGL_ALWAYS_SOFTWARE=1
start_demo_server || { echo "shell: could not start the demo server" >&2; exit 1; }

for width in "${widths[@]}"; do
  echo "== switching tabs at ${width}x800"
  build/bench/bench_shell_probe --data-dir "$work/data-$width" --news-server "$demo_url" \
    --trust-cert "$demo_certificate" --account-server "" --translation-server "" --window-size "${width}x800"
done
