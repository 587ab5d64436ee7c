# The compositor rings' common ground, sourced by run_e2e_wayland.sh and run_e2e_sway.sh: a
# private work folder, the processes started (pids) stopped and the folder removed on any exit,
# fail with the log's tail, wait_for, and the check that a live scan read the table exactly.
work=$(mktemp -d)
chmod 700 "$work"
pids=()
# Whether a process started here still runs (an ended one stays a zombie until it is waited for).
running() { kill -0 "$1" 2>/dev/null && [ "$(ps -o stat= -p "$1" | cut -c1)" != Z ]; }
cleanup() {
  local pid i
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A process that has not ended 5 s after TERM (a compositor stuck in its shutdown) is killed.
  for pid in "${pids[@]}"; do
    for i in $(seq 50); do running "$pid" || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  # A ring's own last step before its folder goes (a mount in it undone), where it has one.
  if declare -F before_removal >/dev/null; then before_removal; fi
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

# A field of a one-line JSON object: a string with its quotes, or a number.
field() { grep -o "\"$1\": \(\"[^\"]*\"\|[0-9]*\)" <<<"$2" | head -n 1; }

# Usage: expect_scan_as_table SCAN_JSON STATE_JSON: the board, rack and colour read as the table has them.
expect_scan_as_table() {
  local scan truth key
  scan=$(tr -d '\n' <"$1")
  truth=$(cat "$2")
  for key in board rack colour; do
    [ "$(field "$key" "$scan")" = "$(field "$key" "$truth")" ] \
      || fail "$key read as $(field "$key" "$scan"), the table has $(field "$key" "$truth")"
  done
}
