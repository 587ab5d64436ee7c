#!/usr/bin/env bash
# The end-to-end ring of automatic mode: a private Xvfb with a window manager, qwerty-table
# and the real tavrin-pello switched to automatic mode by its start-up hooks, both on a short
# word list so that the turns stay quick. The first pass lets it play five turns; the second
# deals the same game with the first word it played refused. test_e2e_autoplay checks each
# pass against the table's state file and the program's log. Every process started here is
# stopped here, also on failure.
# With "covered" as third argument it runs one pass instead, with the program's window lying
# over the table's board corner and label from the start.
# Usage: run_e2e_autoplay.sh BIN_DIR TEST_E2E_AUTOPLAY [covered]
set -euo pipefail
bin=$1
checker=$2
mode=${3:-}
. "$(dirname "$0")/xsession.sh"
start_xsession 1600x1000
start_window_manager

awk 'length($0) <= 4' "$bin/dictionary.dat" >"$work/short.dat"
export XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache
mkdir -p "$XDG_CONFIG_HOME/Tavrin Pello"
printf '[Software\\Tavrin Pello]\nDictionarySource=%s\n' "$work/short.dat" \
  >"$XDG_CONFIG_HOME/Tavrin Pello/settings.ini"

title="Room 7 in QWERTY - table 3"
run_pass() {
  local name=$1
  shift
  local state="$work/state-$name.json"
  log="$work/log-$name.jsonl"
  start "$bin/qwerty-table" --seed 7 --moves 6 --opponent-delay 500 --dict "$work/short.dat" \
    --state-out "$state" --position "${table_at:-700,40}" --title "$title" "$@"
  wait_for test -s "$state"
  wait_for sh -c "xwininfo -root -tree | grep -q '\"$title\"'"
  start env TAVRIN_TEST_AUTOMODE=1 TAVRIN_TEST_LOG="$log" TAVRIN_TEST_SUBMIT_WAIT_MS=1000 \
    TAVRIN_TEST_POSITION="${dialog_at:-}" "$bin/tavrin-pello"
  echo "== automatic mode end to end: $name"
  TP_E2E_STATE=$state TP_E2E_LOG=$log TP_E2E_REFUSED=${refused:-} "$checker" --gtest_filter="$name.*"
  stop
}

if [ "$mode" = covered ]; then
  table_at=200,120 dialog_at=100,240 run_pass CoveredCorner
  exit 0
fi
run_pass AutomaticMode
refused=$(grep -o '"attempt": "[A-Za-z]*"' "$log" | head -n 1 | cut -d'"' -f4 | tr 'A-Z' 'a-z')
[ -n "$refused" ] || { echo "the first pass played no word" >&2; exit 1; }
run_pass Refusal --refuse "$refused"
