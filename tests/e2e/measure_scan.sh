#!/usr/bin/env bash
# Measures what a scan costs beyond its 500 ms pause, on a private Xvfb with openbox, against
# qwerty-table with the window open beside it: as tavrin-scan --live reads the game (capture,
# references, locate, read) and as the window's scan does it (raise, the same reading, the
# dialog moved off the board, the order restored). Not a test: prints the benchmark's figures.
# Usage: measure_scan.sh BIN_DIR [REPETITIONS]
set -euo pipefail
bin=$1
repetitions=${2:-5}
. "$(dirname "$0")/xsession.sh"
start_xsession 1600x1000
start_window_manager
export XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache
state="$work/state.json"
start "$bin/qwerty-table" --seed 7 --moves 6 --state-out "$state" --position 700,40
wait_for test -s "$state"
# Beside the table, where a scan has nothing to move.
start env TAVRIN_TEST_POSITION=20,40 "$bin/tavrin-pello"
wait_for sh -c "xwininfo -root -tree | grep -q 'Tavrin Pello 2.5 - Pogo'"
sleep 1
"$bin/bench_platform" --benchmark_filter='X11Scan' --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true
