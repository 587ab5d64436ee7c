#!/usr/bin/env bash
# The end-to-end ring of automatic mode: a private Xvfb with a window manager, qwerty-table
# and the real tavrin-pello switched to automatic mode by its start-up hooks, both on a short
# word list so that the turns stay quick. The first pass lets it play five turns; the second
# deals the same game with the first word it played refused. test_e2e_autoplay checks each
# pass against the table's state file and the program's log. Every process started here is
# stopped here, also on failure.
# With "covered" as third argument it runs one pass instead, with the program's window lying
# over the table's board corner and label from the start. With "zoomed", the table is shown
# zoomed instead, once by its own --scale 1.5 and once under QT_SCALE_FACTOR=1.5: tavrin-scan
# --live must read it exactly and the program must play at least two accepted turns on it.
# Usage: run_e2e_autoplay.sh BIN_DIR TEST_E2E_AUTOPLAY [covered|zoomed]
set -euo pipefail
bin=$1
checker=$2
mode=${3:-}
. "$(dirname "$0")/xsession.sh"
# The zoomed table is wide: a wider screen keeps it clear of the program's window.
if [ "$mode" = zoomed ]; then start_xsession 3000x1100; else start_xsession 1600x1000; fi
start_window_manager

. "$(dirname "$0")/short_words.sh"
write_short_word_list
export XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache
write_window_settings "$XDG_CONFIG_HOME"

title="Room 7 in QWERTY - table 3"
run_pass() {
  local name=$1
  shift
  local state="$work/state-$name${tag:-}.json"
  log="$work/log-$name${tag:-}.jsonl"
  start env ${table_env:-} "$bin/qwerty-table" --seed 7 --moves 6 --opponent-delay 500 --dict "$work/short.dat" \
    --state-out "$state" --position "${table_at:-700,40}" --title "$title" "$@"
  wait_for test -s "$state"
  wait_for sh -c "xwininfo -root -tree | grep -q '\"$title\"'"
  scan="$work/scan-$name${tag:-}.json"
  if [ "$name" = Zoomed ]; then
    sleep 0.5
    "$bin/tavrin-scan" --live --format json >"$scan" || { cat "$scan" >&2; }
    # The table as it was scanned: the program may have played by the time it is checked.
    cp "$state" "$scan.state"
  fi
  start env TAVRIN_TEST_AUTOMODE=1 TAVRIN_TEST_LOG="$log" TAVRIN_TEST_SUBMIT_WAIT_MS=1000 \
    TAVRIN_TEST_POSITION="${dialog_at:-}" "$bin/tavrin-pello"
  echo "== automatic mode end to end: $name"
  TP_E2E_STATE=$state TP_E2E_LOG=$log TP_E2E_REFUSED=${refused:-} TP_E2E_SCAN=$scan "$checker" --gtest_filter="$name.*"
  stop
}

if [ "$mode" = covered ]; then
  table_at=200,120 dialog_at=100,240 run_pass CoveredCorner
  exit 0
fi
if [ "$mode" = zoomed ]; then
  table_at=1840,40 tag=-own run_pass Zoomed --scale 1.5
  # Qt's scale factor zooms the window's position too.
  table_at=1227,27 tag=-qt table_env=QT_SCALE_FACTOR=1.5 run_pass Zoomed
  exit 0
fi

run_pass AutomaticMode
refused=$(grep -o '"attempt": "[A-Za-z]*"' "$log" | head -n 1 | cut -d'"' -f4 | tr 'A-Z' 'a-z')
[ -n "$refused" ] || { echo "the first pass played no word" >&2; exit 1; }
run_pass Refusal --refuse "$refused"
