# Sourced by scripts that need the demo server (run, screenshots, benchmarks).
#
# start_demo_server [server options]
#   Starts the demo server of the build folder $demo_build (default: build) over https on a free loopback port and sets
#   demo_url (its base URL), demo_certificate (the certificate file to trust), demo_notes (what it
#   printed after those two: how to sign in) and demo_pid. stop_demo_server ends it; the caller
#   installs its own EXIT trap that calls it.

demo_pid="" demo_url="" demo_certificate="" demo_notes="" demo_output=""
demo_build=${demo_build:-build}

start_demo_server() {
  demo_output=$(mktemp)
  "$demo_build/tools/demo_server/halcyra-demo-server" --port 0 "$@" >"$demo_output" &
  demo_pid=$!
  # The server prints its address, then the certificate to trust, then how to sign in.
  for _ in $(seq 100); do
    demo_url=$(sed -n 1p "$demo_output") demo_certificate=$(sed -n 2p "$demo_output")
    [[ -n "$demo_url" && -n "$demo_certificate" ]] && break
    kill -0 "$demo_pid" 2>/dev/null || { echo "the demo news server did not start" >&2; return 1; }
    sleep 0.1
  done
  [[ -n "$demo_certificate" ]] || { echo "the demo news server did not report its address" >&2; return 1; }
  demo_notes=$(tail -n +3 "$demo_output")
}

stop_demo_server() {
  if [[ -n "$demo_pid" ]]; then
    kill "$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
  fi
  [[ -z "$demo_output" ]] || rm -f "$demo_output"
}
