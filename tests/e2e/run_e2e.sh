#!/usr/bin/env bash
# The end-to-end ring: a private Xvfb on a free display, a pass with a window manager (openbox)
# and one without; in each, qwerty-table among other windows, then test_e2e_desktop (discovery,
# board location, live scan against the table's state file, an XTest drag). Every process
# started here is stopped here, also on failure.
# Usage: run_e2e.sh BIN_DIR TEST_E2E_DESKTOP
set -euo pipefail
bin=$1
probe=$2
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

for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
[ -n "${display:-}" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >>"$work/log" 2>&1 &
xvfb=$!
export DISPLAY=$display
export XDG_RUNTIME_DIR=$work
wait_for xdpyinfo

title="Room 7 in QWERTY - table 3"
run_pass() {
  local wm=$1
  state="$work/state-$wm.json"
  if [ "$wm" = 1 ]; then
    start openbox --sm-disable
    wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  fi
  # Below the table a note that only the last search would take; above it a lobby that only
  # the last search would take, a window beside it and one over its right side (not the board).
  start xmessage -geometry 600x300+0+600 -title "Notes in QWERTY" "below the table"
  start "$bin/qwerty-table" --seed 7 --moves 6 --opponent-delay 0 --state-out "$state" --position 40,30 \
    --title "$title"
  wait_for test -s "$state"
  wait_for sh -c "xwininfo -root -tree | grep -q '\"$title\"'"
  start "$bin/qwerty-table" --seed 3 --opponent-delay 0 --position 820,400 --title "Lobby in QWERTY"
  start xmessage -geometry +850+40 -title "Chat" "above, beside the board"
  start xmessage -geometry 150x150+700+250 -title "Over the table" "above the table's right side"
  wait_for sh -c "xwininfo -root -tree | grep -q '\"Lobby in QWERTY\"'"
  wait_for sh -c "xwininfo -root -tree | grep -q '\"Chat\"'"
  sleep 0.5
  echo "== end to end, window manager: $wm"
  TP_E2E_BIN=$bin TP_E2E_STATE=$state TP_E2E_TITLE=$title TP_E2E_WM=$wm "$probe"
  stop
}

run_pass 1
run_pass 0
