# Sourced by the end-to-end scripts: a private Xvfb on a free display, processes started in the
# background and stopped again, also on failure. Sets work, display, DISPLAY, XDG_RUNTIME_DIR.
# Usage: start_xsession WIDTHxHEIGHT

work=$(mktemp -d)
pids=()

stop() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
cleanup() {
  stop
  [ -n "${xvfb:-}" ] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

start() {
  "$@" >>"$work/log" 2>&1 &
  pids+=($!)
}

# Waits up to 10 s for a command to succeed.
wait_for() {
  local i
  for i in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  cat "$work/log" >&2
  return 1
}

start_xsession() {
  local n
  for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      display=":$n"
      break
    fi
  done
  [ -n "${display:-}" ] || { echo "no free display number" >&2; exit 1; }
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp -noreset >>"$work/log" 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  export XDG_RUNTIME_DIR=$work
  wait_for xdpyinfo
}

start_window_manager() {
  start openbox --sm-disable
  wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
