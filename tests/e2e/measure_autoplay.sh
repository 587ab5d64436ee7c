#!/usr/bin/env bash
# Measures the scan and whole automatic turns (scan + solve + play, click delay 0, no wait
# after the submit) of the real program on a private Xvfb with openbox, against qwerty-table,
# with the shipped word list. Not a test: prints the figures.
# Usage: measure_autoplay.sh BIN_DIR [TURNS]
set -euo pipefail
bin=$1
turns=${2:-3}
. "$(dirname "$0")/xsession.sh"
start_xsession 1600x1000
start_window_manager
export XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache
log="$work/log.jsonl"
state="$work/state.json"
start "$bin/qwerty-table" --seed 7 --moves 6 --opponent-delay 300 --state-out "$state" --position 700,40
wait_for test -s "$state"
start env TAVRIN_TEST_AUTOMODE=1 TAVRIN_TEST_LOG="$log" TAVRIN_TEST_SUBMIT_WAIT_MS=0 "$bin/tavrin-pello"
for _ in $(seq 1200); do
  done_turns=$(grep -c '"turn"' "$log" 2>/dev/null || true)
  [ "${done_turns:-0}" -ge "$turns" ] && break
  sleep 0.1
done
echo "scans (ms):  $(grep -o '"ms": [0-9]*' "$log" | cut -d' ' -f2 | tr '\n' ' ')"
echo "turns (ms):  $(grep -o '"turn": [0-9]*' "$log" | cut -d' ' -f2 | tr '\n' ' ')"
echo "attempts:    $(grep -c '"attempt"' "$log"), accepted $(grep -c '"accepted": true' "$log")"
