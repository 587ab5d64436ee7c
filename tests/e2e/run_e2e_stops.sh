#!/usr/bin/env bash
# Endings sent as real signals while a tile is held, on a private Xvfb with a window manager:
# the command-line player gets SIGTERM, SIGHUP and SIGINT, the window in automatic mode SIGTERM,
# SIGHUP and SIGINT. Each program must end within the limit, leave no pointer button held (as
# the X server tells every client) and take back the tiles it laid, so that the table shows
# the board it had before. The table stays the same through all of them.
# Usage: run_e2e_stops.sh BIN_DIR
set -euo pipefail
bin=$1
. "$(dirname "$0")/xsession.sh"
start_xsession 1600x1000
start_window_manager

fail() { echo "e2e_stops: $*" >&2; cat "$work/log" >&2; exit 1; }
. "$(dirname "$0")/short_words.sh"
write_short_word_list
export XDG_CACHE_HOME=$work/cache
export XDG_CONFIG_HOME=$work/config
write_window_settings "$XDG_CONFIG_HOME"
title="Room 7 in QWERTY - table 3"
state=$work/state.json
start "$bin/qwerty-table" --seed 7 --moves 6 --opponent-delay 500 --dict "$work/short.dat" \
  --state-out "$state" --position 700,40 --title "$title"
wait_for test -s "$state"
wait_for sh -c "xwininfo -root -tree | grep -q '\"$title\"'"
sleep 0.5
# The deal may leave the opponent to move first: the board to keep is the one the user plays on.
wait_for grep -q '"turn": "player"' "$state"
board() { grep -o '"board": "[^"]*"' "$state"; }
before=$(board)

# Runs the program, sends the signal once the table shows a tile held after at least one laid
# (or, for a one-tile move, the first held), and checks how it ended.
stop_mid_drag() {
  local sig=$1 name=$2
  shift 2
  echo "== $name gets SIG$sig mid-drag"
  "$@" >>"$work/log" 2>&1 &
  local pid=$! i
  for i in $(seq 600); do
    grep -q '"held": true, "pending": [1-9]' "$state" && break
    [ "$i" -gt 300 ] && grep -q '"held": true' "$state" && break
    kill -0 "$pid" 2>/dev/null || fail "$name ended before a tile was held"
    sleep 0.05
  done
  grep -q '"held": true' "$state" || { kill -KILL "$pid"; fail "$name held no tile"; }
  kill "-$sig" "$pid"
  for i in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$name still runs 5 s after SIG$sig"
  fi
  wait "$pid" || true
  "$bin/held_buttons" >"$work/buttons" || fail "$name left $(cat "$work/buttons") held after SIG$sig"
  grep -q '"held": false, "pending": 0' "$state" || fail "$name left tiles on the board: $(cat "$state")"
  [ "$(board)" = "$before" ] || fail "the board changed: $(board) was $before"
}

for sig in TERM HUP INT; do
  stop_mid_drag "$sig" tavrin-play "$bin/tavrin-play" --dict "$work/short.dat"
done
for sig in TERM HUP INT; do
  stop_mid_drag "$sig" tavrin-pello env TAVRIN_TEST_AUTOMODE=1 "$bin/tavrin-pello"
done
