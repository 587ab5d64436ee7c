#!/usr/bin/env bash
# The web table in a real browser, played by the real programs on a private Xvfb with a window
# manager. A second browser window with another page lies over the game's window: the
# programs must find the game's window by its title, raise it and play it. tavrin-play plays
# one move, then two turns waited for; then the window plays a move through its own buttons
# (SCAN, SOLVE, PLAY, clicked as a user clicks them) and, switched to AUTO PLAY, at least two
# more, each accepted by the table.
# Usage: run_browser_play.sh BIN_DIR CHECKER chromium|firefox
set -euo pipefail
bin=$1
checker=$2
kind=$3
. "$(dirname "$0")/browser.sh"
start_ring 2300x1300
export XDG_CONFIG_HOME=$work/config
write_window_settings "$XDG_CONFIG_HOME"

fail() { echo "browser_play $kind: $*" >&2; cat "$work/log" >&2; exit 1; }
start_web_table --opponent-delay 500
accepted() { grep -o '"accepted": [0-9]*' "$state" | grep -o '[0-9]*$'; }

start_browser "$kind" "$url" "Table 4 in QWERTY" 760,20 1500x1150
game_window=$browser_window
game_pid=$browser_pid
# Until the page has painted the table there is nothing to play.
for i in $(seq 60); do "$bin/tavrin-scan" --live >/dev/null 2>&1 && break; sleep 0.25; done
printf '<!DOCTYPE html><title>Lobby</title><h1>Rooms</h1>\n' >"$work/lobby.html"
start_browser "$kind" "file://$work/lobby.html" "Lobby" 760,20 1500x1150
lobby_window=$browser_window
# A browser raises its new window once it has loaded: only then is the game surely under it.
sleep 3
browser_pid=$game_pid

echo "== $kind: one move played, the game's window raised from under another"
before=$(accepted)
timeout 90 "$bin/tavrin-play" --dict "$work/short.dat" >"$work/one" 2>&1 || fail "one move: $(cat "$work/one")"
cat "$work/one"
[ "$(grep -c '^Accepted: ' "$work/one")" = 1 ] || fail "one accepted move expected"
[ "$(accepted)" -ge $((before + 1)) ] || fail "accepted $(accepted), expected $((before + 1))"

echo "== $kind: two turns, each waited for"
xdotool windowactivate --sync "$lobby_window" 2>/dev/null || true
before=$(accepted)
timeout 150 "$bin/tavrin-play" --dict "$work/short.dat" --turns 2 >"$work/turns" 2>&1 || fail "turns: $(cat "$work/turns")"
cat "$work/turns"
[ "$(accepted)" = $((before + 2)) ] || fail "accepted $(accepted), expected $((before + 2))"

echo "== $kind: the window: SCAN, SOLVE and PLAY pressed as a user presses them, then AUTO PLAY"
xdotool windowactivate --sync "$lobby_window" 2>/dev/null || true
log=$work/window.jsonl
start env TAVRIN_TEST_LOG="$log" TAVRIN_TEST_SUBMIT_WAIT_MS=1000 TAVRIN_TEST_POSITION=20,40 "$bin/tavrin-pello"
wait_for sh -c "xdotool search --onlyvisible --name 'Tavrin Pello 2.5' | grep -q ."
window=$(xdotool search --onlyvisible --name 'Tavrin Pello 2.5' | head -n 1)
sleep 1
# The buttons' centres in the window's client area (its layout is fixed).
press() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
before=$(accepted)
press 304 59  # SCAN
wait_for grep -q '"scan"' "$log" || fail "SCAN read nothing: $(cat "$log")"
press 374 59  # SOLVE: the best move is listed first and chosen
sleep 1
press 444 59  # PLAY
for i in $(seq 300); do [ "$(accepted)" -gt "$before" ] && break; sleep 0.1; done
[ "$(accepted)" = $((before + 1)) ] || fail "PLAY: accepted $(accepted), expected $((before + 1)): $(cat "$log")"
grep -q '"accepted": true' "$log" || fail "PLAY left no accepted attempt: $(cat "$log")"
scanned=$(grep -c '^{"scan"' "$log")
press 198 282  # AUTO PLAY
TP_E2E_STATE=$state TP_E2E_LOG=$log TP_E2E_SCANS_BEFORE=$scanned "$checker" --gtest_filter='BrowserAutoPlay.*' || fail "automatic mode"
