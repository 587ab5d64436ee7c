#!/usr/bin/env bash
# The end-to-end ring: a private Xvfb on a free display, a pass with a window manager (openbox)
# and one without; in each, qwerty-table among other windows, then test_e2e_desktop (discovery,
# board location, live scan against the table's state file, an XTest drag). Every process
# started here is stopped here, also on failure.
# Usage: run_e2e.sh BIN_DIR TEST_E2E_DESKTOP
set -euo pipefail
bin=$1
probe=$2
. "$(dirname "$0")/xsession.sh"
start_xsession 1280x1024

title="Room 7 in QWERTY - table 3"
run_pass() {
  local wm=$1
  state="$work/state-$wm.json"
  if [ "$wm" = 1 ]; then
    start_window_manager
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
