#!/usr/bin/env bash
# The wlroots ring: a private headless sway (pixman rendering, no input devices), qwerty-table
# as a native Wayland client in it, then tavrin-scan --live and tavrin-play --turns 2 through
# the compositor's own protocols, with no X server at all: the scan must read the table
# exactly and both turns must be accepted; then the window, a native Wayland client beside
# the table, must play an accepted turn in automatic mode. sway refuses to run as root: as
# root it runs in a user namespace as user 1000. Exits 77 (skipped) with one line only where sway cannot start.
# Every process started here is stopped here, also on failure.
# Usage: run_e2e_sway.sh BIN_DIR
set -euo pipefail
bin=$1
. "$(dirname "$0")/compositor_ring.sh"

skip() { echo "SKIPPED: headless sway cannot start here ($1): the wlroots ring is not run"; exit 77; }
command -v sway >/dev/null || skip "sway is not installed"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  unshare --user --map-user=1000 --map-group=1000 true 2>/dev/null || skip "no user namespace for sway, which refuses root"
  as_user=(unshare --user --map-user=1000 --map-group=1000)
fi

# Only our programs talk to this compositor: no X server, no bar, windows without borders.
export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY
printf 'xwayland disable\ndefault_border none\noutput * resolution 1280x1024\n' >"$work/sway.config"
env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" sway -c "$work/sway.config" \
  >"$work/sway.log" 2>&1 &
pids+=($!)
wait_for "ls '$work' | grep -qx 'wayland-[0-9]*'" || skip "$(tail -n 1 "$work/sway.log")"
WAYLAND_DISPLAY=$(ls "$work" | grep -x 'wayland-[0-9]*' | head -n 1)
export WAYLAND_DISPLAY
echo "== wlroots ring: sway on $WAYLAND_DISPLAY"

echo "== no game among the compositor's windows: the plain line, no hint (every window can be seen)"
out=$("$bin/tavrin-scan" --live 2>&1 >/dev/null) && fail "tavrin-scan --live found a game where there is none"
[ "$out" = "Either the selected game is closed or no longer valid" ] || fail "tavrin-scan --live without a game said: $out"

# The table is the browser's stand-in, as a native Wayland client: X11 could not see it. A
# headless compositor has no keyboard, and Qt 6.4's Wayland text input then reads a null input
# device: Qt's own compose input keeps out of it (a real session has one).
start() { "$@" >>"$work/log" 2>&1 & pids+=($!); }
title="Room 7 in QWERTY - table 3"
. "$(dirname "$0")/short_words.sh"
write_short_word_list
export XDG_CACHE_HOME=$work/cache
state=$work/state.json
start env QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$bin/qwerty-table" --seed 7 --moves 6 --opponent-delay 300 \
  --dict "$work/short.dat" --state-out "$state" --title "$title"
wait_for "test -s '$state'" || fail "the table did not start"


echo "== tavrin-scan --live reads the table exactly"
# Until the compositor has shown the window and the table has drawn into it.
wait_for "'$bin/tavrin-scan' --live --format json >'$work/scan.json' 2>'$work/scan.err'" \
  || fail "tavrin-scan --live: $(cat "$work/scan.err")"
expect_scan_as_table "$work/scan.json" "$state"

echo "== tavrin-play plays two turns by the virtual pointer"
accepted() { grep -o '"accepted": [0-9]*' "$state" | grep -o '[0-9]*$'; }
before=$(accepted)
timeout 150 "$bin/tavrin-play" --dict "$work/short.dat" --turns 2 >"$work/turns" || fail "turns: $(cat "$work/turns")"
cat "$work/turns"
[ "$(accepted)" = $((before + 2)) ] || fail "accepted $(accepted), expected $((before + 2))"
[ "$(grep -c '^Accepted: ' "$work/turns")" = 2 ] || fail "two accepted moves expected"
echo "== the window's automatic mode plays a turn beside the table"
# A native Wayland client too, so that it sits beside the browser's stand-in.
export XDG_CONFIG_HOME=$work/config
write_window_settings "$XDG_CONFIG_HOME"
log=$work/window.jsonl
before=$(accepted)
start env QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose TAVRIN_TEST_AUTOMODE=1 TAVRIN_TEST_LOG="$log" \
  TAVRIN_TEST_SUBMIT_WAIT_MS=1000 "$bin/tavrin-pello"
played=no
for _ in $(seq 1200); do
  [ "$(accepted)" -gt "$before" ] && { played=yes; break; }
  sleep 0.1
done
[ $played = yes ] || fail "the window's automatic mode played no accepted turn: $(tail -n 3 "$log" 2>/dev/null)"
grep -q '"attempt".*"accepted": true' "$log" || fail "the table took a move the window did not log as accepted: $(cat "$log")"
echo "wlroots ring passed: the scan matched the table, two turns were accepted and the window played one"
