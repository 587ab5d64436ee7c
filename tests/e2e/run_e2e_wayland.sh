#!/usr/bin/env bash
# The Wayland ring: a private headless weston with XWayland, qwerty-table as an X11 client in
# it, then tavrin-scan --live (the table read from the windows' own contents, as a rootless
# XWayland keeps no picture of the screen) and the real window in automatic mode, which must
# play a move. Exits 77 (skipped) with one line only where weston cannot start. Every process
# started here is stopped here, also on failure.
# Usage: run_e2e_wayland.sh BIN_DIR
set -euo pipefail
bin=$1
. "$(dirname "$0")/compositor_ring.sh"

skip() { echo "SKIPPED: weston with XWayland cannot start here ($1): the Wayland ring is not run"; exit 77; }
command -v weston >/dev/null || skip "weston is not installed"
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || skip "no /tmp/.X11-unix"
export XDG_RUNTIME_DIR=$work
socket=tp-wayland-$$
weston --backend=headless-backend.so --xwayland --socket="$socket" --width=1280 --height=1024 --idle-time=0 \
  >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for "grep -q 'xserver listening on display' '$work/weston.log'" || skip "$(tail -n 1 "$work/weston.log")"
display=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$')
export WAYLAND_DISPLAY=$socket DISPLAY=$display
wait_for "xdpyinfo" || skip "XWayland does not answer on $display"
echo "== Wayland ring: weston on $socket, XWayland on $display"

echo "== no game among the X11 windows: the one line that says why"
out=$("$bin/tavrin-scan" --live 2>&1 >/dev/null) && fail "tavrin-scan --live found a game where there is none"
# weston offers none of the wlroots protocols, and the line says so.
lacks="the compositor does not offer wlr-screencopy, wlr-virtual-pointer and wlr-foreign-toplevel-management"
[ "$out" = "No game window among the X11 windows: on Wayland a browser running as a native Wayland client cannot be seen ($lacks); start the browser as an X11 client, or log in to an X11 session" ] \
  || fail "tavrin-scan --live without a game said: $out"

# The table is the browser's stand-in, started as an X11 client, where the window will lie over
# it (weston places both near the top-left): the game must be raised to be read and played.
start() { "$@" >>"$work/log" 2>&1 & pids+=($!); }
title="Room 7 in QWERTY - table 3"
. "$(dirname "$0")/short_words.sh"
write_short_word_list
state=$work/state.json
start env QT_QPA_PLATFORM=xcb "$bin/qwerty-table" --seed 7 --moves 6 --opponent-delay 300 --dict "$work/short.dat" \
  --state-out "$state" --position 40,30 --title "$title"
wait_for "test -s '$state'" || fail "the table did not start"
wait_for "xwininfo -root -tree | grep -q '\"$title\"'" || fail "the table's window did not show"
sleep 0.5


echo "== tavrin-scan --live reads the table exactly"
"$bin/tavrin-scan" --live --format json >"$work/scan.json" 2>"$work/scan.err" \
  || fail "tavrin-scan --live: $(cat "$work/scan.err")"
expect_scan_as_table "$work/scan.json" "$state"
truth=$(cat "$state")
tiles_before=$(field board "$truth" | grep -o '[a-z],[BRP]' | wc -l)

echo "== the window, through XWayland, plays a move"
log=$work/window.jsonl
write_window_settings "$work/config"
start env XDG_CONFIG_HOME="$work/config" TAVRIN_TEST_AUTOMODE=1 TAVRIN_TEST_LOG="$log" TAVRIN_TEST_SUBMIT_WAIT_MS=1000 \
  "$bin/tavrin-pello"
wait_for "grep -q '\"accepted\": true' '$log'" 900 || fail "no move was played: $(cat "$log" 2>/dev/null)"
wait_for "[ \$(grep -o '[a-z],[BRP]' '$state' | wc -l) -gt $tiles_before ]" \
  || fail "the table holds no new tile"
echo "Wayland ring passed: the scan matched the table and a move was played"

echo "== without XWayland, the one line that says why"
out=$(env -u DISPLAY "$bin/tavrin-scan" --live 2>&1 >/dev/null) && fail "tavrin-scan --live found a game without X"
[ "$out" = "No game window can be seen: this Wayland session offers no XWayland (DISPLAY is not set) and $lacks; log in to an X11 session" ] \
  || fail "tavrin-scan --live without DISPLAY said: $out"

echo "== without XWayland, the window starts as a native Wayland client and says why it sees no game"
# A headless weston has no seat, and Qt 6.4's Wayland text input then reads a null input
# device: Qt's own compose input keeps out of it (a real session has a seat).
env -u DISPLAY XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$bin/tavrin-pello" \
  >"$work/native.log" 2>&1 &
native=$!
pids+=($native)
sleep 3
kill -0 "$native" 2>/dev/null || fail "the window did not start without XWayland: $(cat "$work/native.log")"
grep -q "games cannot be scanned or played" "$work/native.log" \
  || fail "the window did not say why it sees no game: $(cat "$work/native.log")"
