#!/usr/bin/env bash
# The portal ring: a private headless mutter (one virtual monitor) with its own session bus,
# PipeWire, WirePlumber and the GNOME portal backend; qwerty-table as a native Wayland client
# in it; tavrin-scan --live, then tavrin-play --turns 1, through the desktop portal. The
# portal's dialogs are answered by the test's own hand, mutter's remote desktop interface
# (mutter_pointer.py), clicking where GNOME's dialogs show their controls on this monitor. The
# first start asks for the screen and for remote interaction, the scan must read the table
# exactly; the second start, with the screen's restore token kept in the settings, asks for
# remote interaction alone and plays one accepted move; the window, on a fresh deal, says on its
# status line that the remote-interaction dialog waits (closed then, it ends and the dialog goes)
# and, started again and the dialog answered, plays an accepted turn in automatic mode; a last start whose dialog is cancelled says why in the
# one-line hint. Exits 77 (skipped) with one line only
# where mutter or the portal cannot start. Every process started here is stopped here.
# Usage: run_e2e_mutter.sh BIN_DIR
set -euo pipefail
bin=$1
here=$(dirname "$0")
. "$here/compositor_ring.sh"

skip() { echo "SKIPPED: headless mutter with the GNOME portal cannot start here ($1): the portal ring is not run"; exit 77; }
for tool in mutter pipewire wireplumber dbus-daemon gdbus; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
for daemon in xdg-desktop-portal xdg-desktop-portal-gnome; do
  [ -x "/usr/libexec/$daemon" ] || skip "$daemon is not installed"
done
# Debian's python3 with its dbus module, whatever python3 comes first on PATH.
python=/usr/bin/python3
"$python" -c 'import dbus, gi' 2>/dev/null || skip "python3-dbus or python3-gi is not installed"

# Only our programs talk to this desktop. The session bus starts the portal's helpers with the
# environment it was started with, so everything is set before it starts.
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tp-mutter
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
unset DISPLAY
# The portal's document store, started by the bus, mounts a FUSE folder in the runtime folder.
before_removal() { fusermount3 -uz "$work/doc" 2>/dev/null || true; }
start() { local log=$1; shift; "$@" >>"$work/$log" 2>&1 & pids+=($!); }
start log dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS"
wait_for "test -S '$work/bus'" || skip "the session bus did not start"
start log pipewire
wait_for "test -S '$work/pipewire-0'" || skip "PipeWire did not start"
start log wireplumber
start mutter.log mutter --headless --virtual-monitor 1600x1000 --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY"
wait_for "test -S '$work/$WAYLAND_DISPLAY'" || skip "$(tail -n 1 "$work/mutter.log")"
# The command that succeeds once a name is owned on the session bus.
owned() { echo "gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.NameHasOwner $1 | grep -q true"; }
wait_for "$(owned org.gnome.Mutter.RemoteDesktop)" || skip "mutter offers no remote desktop"
start log /usr/libexec/xdg-desktop-portal-gnome -r
wait_for "$(owned org.freedesktop.impl.portal.desktop.gnome)" || skip "xdg-desktop-portal-gnome did not start"
start log /usr/libexec/xdg-desktop-portal -r
wait_for "$(owned org.freedesktop.portal.Desktop)" || skip "xdg-desktop-portal did not start"
echo "== portal ring: mutter on $WAYLAND_DISPLAY, the GNOME portal on a private session bus"

# The test's hand: commands through a pipe, answers in its log.
mkfifo "$work/hand"
"$python" "$here/mutter_pointer.py" <"$work/hand" >"$work/hand.log" 2>&1 &
pids+=($!)
exec 3>"$work/hand"
wait_for "grep -q '^ready' '$work/hand.log'" || fail "the test's pointer did not start: $(cat "$work/hand.log")"
node=$(awk '/^ready/ { print $2 }' "$work/hand.log")
click() {
  local answered
  answered=$(wc -l <"$work/hand.log")
  echo "click $1 $2" >&3
  wait_for "[ \$(wc -l <'$work/hand.log') -gt $answered ]" || fail "click $1 $2 failed: $(tail -n 1 "$work/hand.log")"
}
# The test's eye on the hand's stream of the monitor (screen_eye), asked through its pipes.
coproc EYE { exec "$bin/screen_eye" "$node" 2>>"$work/log"; }
pids+=($EYE_PID)
read -r -t 15 ready _ <&"${EYE[0]}" && [ "$ready" = ready ] || fail "the test's eye did not start"
# Whether the pixel at X Y is GNOME's accent blue, pale or bright (a Share button shown,
# enabled or not), or only bright with LIMIT 100 (a Share button enabled, a switch on).
is_blue() {
  local r g b
  echo "pixel $1 $2" >&"${EYE[1]}"
  read -r -t 5 r g b <&"${EYE[0]}" && [[ "$r $b" =~ ^[0-9]+\ [0-9]+$ ]] && [ "$b" -gt 200 ] && [ "$r" -lt "${3:-180}" ]
}
isnt() { ! "$@"; }
# Usage: within TENTHS COMMAND...: true once the command succeeds, trying for TENTHS tenths of a second.
within() {
  local i n=$1
  shift
  for i in $(seq "$n"); do "$@" && return 0; sleep 0.1; done
  return 1
}
# Fails, the screen saved where TP_RING_SCREEN names a BMP file.
screen_fail() {
  if [ -n "${TP_RING_SCREEN:-}" ]; then echo "save $TP_RING_SCREEN" >&"${EYE[1]}"; read -r -t 5 _ <&"${EYE[0]}" || true; fi
  fail "$1"
}
# Usage: click_until X Y CHECK...: clicks X Y until the check succeeds (a dialog takes input
# only once it is ready).
click_until() {
  local i x=$1 y=$2
  shift 2
  for i in 1 2 3 4 5; do
    click "$x" "$y"
    within 20 "$@" && return 0
  done
  screen_fail "clicking $x,$y did not take"
}

# GNOME's dialogs, centred on the 1600x1000 monitor. Usage: answer ERR_FILE LINE X Y CHECK_X
# CHECK_Y: once the program says it waits for that dialog and the dialog shows, X Y is clicked
# until CHECK_X CHECK_Y turns bright blue (the screen chosen, remote interaction switched on),
# then Share until the dialog has gone.
share=(1013 372)
answer() {
  wait_for "grep -q '$2' '$1'" 600 || screen_fail "the program did not wait for '$2': $(cat "$1")"
  within 300 is_blue "${share[@]}" || screen_fail "no dialog shows for '$2'"
  click_until "$3" "$4" is_blue "$5" "$6" 100
  click_until "${share[@]}" isnt is_blue "${share[@]}"
}
screen_row=(800 525 "${share[@]}") interaction_switch=(990 571 973 571)

title="Room 7 in QWERTY - table 3"
. "$here/short_words.sh"
write_short_word_list
state=$work/state.json
# The table is the browser's stand-in, as a native Wayland client. mutter draws no frame for
# it, and the light frame Qt draws itself would lie within the reach of the search for the
# board's edges beside the rack (which then refuses the board): a page shows the board inside
# its own margin, and so does the table here, without that frame. A headless compositor has no keyboard: Qt's own compose
# input keeps out of Wayland's text input (a real session has one).
# Usage: start_table SEED: a fresh deal; its process id in table.
start_table() {
  rm -f "$state"
  start log env QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
    "$bin/qwerty-table" --seed "$1" --moves 6 --opponent-delay 300 --dict "$work/short.dat" --state-out "$state" \
    --title "$title"
  table=$!
  wait_for "test -s '$state'" || fail "the table did not start"
  # Until mutter has shown the window and the table has drawn into it.
  sleep 2
}
start_table 7

echo "== first start: the screen and remote interaction asked, tavrin-scan --live reads the table exactly"
"$bin/tavrin-scan" --live --format json >"$work/scan.json" 2>"$work/scan.err" &
scan=$!
pids+=($scan)
answer "$work/scan.err" "Waiting for screen sharing" "${screen_row[@]}"
answer "$work/scan.err" "Waiting for remote interaction" "${interaction_switch[@]}"
wait "$scan" || fail "tavrin-scan --live: $(cat "$work/scan.err")"
expect_scan_as_table "$work/scan.json" "$state"
grep -q '^ScreenShareRestoreToken=.' "$XDG_CONFIG_HOME/Tavrin Pello/settings.ini" \
  || fail "no restore token kept in the settings"

echo "== second start: only remote interaction asked; tavrin-play plays one turn through the portal"
accepted() { grep -o '"accepted": [0-9]*' "$state" | grep -o '[0-9]*$'; }
before=$(accepted)
timeout 150 "$bin/tavrin-play" --dict "$work/short.dat" --turns 1 >"$work/turns" 2>"$work/turns.err" &
play=$!
pids+=($play)
answer "$work/turns.err" "Waiting for remote interaction" "${interaction_switch[@]}"
wait "$play" || fail "turns: $(cat "$work/turns" "$work/turns.err")"
cat "$work/turns"
if grep -q "Waiting for screen sharing" "$work/turns.err"; then fail "the second start asked for the screen again"; fi
[ "$(accepted)" = $((before + 1)) ] || fail "accepted $(accepted), expected $((before + 1))"
[ "$(grep -c '^Accepted: ' "$work/turns")" = 1 ] || fail "one accepted move expected"

echo "== the window: its status line waits for remote interaction, then automatic mode plays a turn"
kill "$table"
wait "$table" 2>/dev/null || true
start_table 11
settings="$XDG_CONFIG_HOME/Tavrin Pello/settings.ini"
sed -i "/^\\[Software\\\\Tavrin Pello\\]/a DictionarySource=$work/short.dat" "$settings"
grep -q '^ScreenShareRestoreToken=.' "$settings" && grep -q '^DictionarySource=' "$settings" \
  || fail "the window's settings were not written: $(cat "$settings")"
# A window closed while the dialog waits ends at once, and its question goes with it.
closed_log=$work/window-closed.jsonl
env QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose TAVRIN_TEST_LOG="$closed_log" "$bin/tavrin-pello" >>"$work/log" 2>&1 &
closed=$!
pids+=($closed)
wait_for "grep -q '\"status\": \" Waiting for remote interaction' '$closed_log'" 600 \
  || screen_fail "the window did not wait on its status line: $(cat "$closed_log")"
within 300 is_blue "${share[@]}" || screen_fail "no dialog shows for the window"
kill "$closed"
within 50 isnt running "$closed" || fail "the window did not end while the dialog waited"
within 50 isnt is_blue "${share[@]}" || screen_fail "the dialog stayed after the window had ended"
log=$work/window.jsonl
before=$(accepted)
env QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose TAVRIN_TEST_AUTOMODE=1 TAVRIN_TEST_LOG="$log" \
  TAVRIN_TEST_SUBMIT_WAIT_MS=1000 "$bin/tavrin-pello" >>"$work/log" 2>"$work/window.err" &
window=$!
pids+=($window)
# Heard from the window's status line, while the dialog waits.
answer "$log" '"status": " Waiting for remote interaction' "${interaction_switch[@]}"
# On the shipped list the window's best words are longer ones the table refuses, each tried
# and taken back in turn: the table's own list keeps the turn to its first attempt.
grep -q "\"start\": {\"dictionary\": \"$work/short.dat\"" "$log" || fail "the window did not load the table's word list: $(head -n 1 "$log")"
grep -q "Waiting for remote interaction" "$work/window.err" || fail "the wait was not told on standard error too"
# A turn of automatic mode: a look, the scan, the solve and the drags, on a busy machine too.
played=no
started=$SECONDS
for _ in $(seq 1200); do
  [ "$(accepted)" -gt "$before" ] && { played=yes; break; }
  sleep 0.1
done
echo "the window's turn was accepted $((SECONDS - started)) s after the dialog was answered"
[ $played = yes ] || screen_fail "the window's automatic mode played no accepted turn: $(tail -n 3 "$log" 2>/dev/null)"
grep -q '"attempt".*"accepted": true' "$log" || fail "the table took a move the window did not log as accepted: $(cat "$log")"
grep -v '^{"scan"' "$log"
if grep -q "Waiting for screen sharing" "$work/window.err"; then fail "the window asked for the screen again"; fi
# Closed, so that it covers no dialog of the next start.
kill "$window"
wait "$window" 2>/dev/null || true

echo "== last start: remote interaction refused, the one-line hint with the reason"
"$bin/tavrin-scan" --live >/dev/null 2>"$work/refused.err" &
refused=$!
pids+=($refused)
wait_for "grep -q 'Waiting for remote interaction' '$work/refused.err'" 600 || screen_fail "no dialog for the last start"
within 300 is_blue "${share[@]}" || screen_fail "no dialog shows for the last start"
click_until 590 372 isnt is_blue "${share[@]}"
if wait "$refused"; then fail "tavrin-scan --live read a screen it was refused"; fi
grep -q "^No game window can be seen: .*the remote interaction was refused in the desktop's dialog" "$work/refused.err" \
  || fail "the refusal was not told: $(cat "$work/refused.err")"
tail -n 1 "$work/refused.err"
echo "portal ring passed: the scan matched the table, the screen was asked once, one turn was accepted, the window waited on its status line and played one, a refusal was told"
