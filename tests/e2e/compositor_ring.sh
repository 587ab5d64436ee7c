# The compositor rings' common ground, sourced by run_e2e_wayland.sh and run_e2e_sway.sh: a
# private work folder, the processes started (pids) stopped and the folder removed on any exit,
# fail with the log's tail, and wait_for.
work=$(mktemp -d)
chmod 700 "$work"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() { echo "FAILED: $*" >&2; tail -n 30 "$work/log" >&2 || true; exit 1; }
# Waits up to 10 s (or $2 tenths of a second) for a command to succeed.
wait_for() {
  local i
  for i in $(seq "${2:-100}"); do
    sh -c "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
