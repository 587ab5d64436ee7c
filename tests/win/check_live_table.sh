#!/usr/bin/env bash
# The table as a Win32 window under Wine, at 100% and zoomed to 150%: tavrin-scan --live reads
# it through the Win32 backend exactly as the Linux build reads a screenshot of the same deal,
# and it takes a drag of a rack tile onto the board, a click on its recall control and a
# right-click on a placed tile, as the state file it keeps shows.
# Usage: check_live_table.sh WINDOWS_BIN LINUX_BIN   (run inside run_wine_ring.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
win=$1
lin=$2
if [ ! -x "$lin/tavrin-scan" ] || [ ! -x "$lin/qwerty-table" ]; then
  echo "the Linux tools are not built in $lin: build them first (./test.sh does)" >&2
  exit 77
fi
tmp=$(mktemp -d)
table=""
stop_table() {
  if [ -n "$table" ]; then
    kill "$table" 2>/dev/null || true
    wait "$table" 2>/dev/null || true
  fi
  table=""
}
trap 'stop_table; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
W() { local exe=$1; shift; "$here/wine-run.sh" "$win/$exe.exe" "$@"; }
title="Table 1 in QWERTY - qwerty-table"
rack() { sed -n 's/.*"rack": "\([a-z?]*\)".*/\1/p' "$tmp/state.json"; }
# Client points of the table's own pixels at the zoom, then the pointer action on them.
pointer() {
  local action=$1 points=()
  shift
  for v in "$@"; do points+=("$(awk -v v="$v" -v s="$scale" 'BEGIN { printf "%d", v * s + s / 2 }')"); done
  W tp-wine-pointer "$title" "$action" "${points[@]}"
  sleep 0.5
}

for scale in 1 1.5; do
  deal=(--seed 7 --moves 7 --scale "$scale")  # the player's turn, rack "ehlbiqen"
  "$lin/qwerty-table" --screenshot "$tmp/shot.png" "${deal[@]}"
  "$lin/tavrin-scan" --out "$tmp/shot.qwr" "$tmp/shot.png" >"$tmp/shot-rack.txt"

  # The opponent waits, so that the live table shows the deal as the screenshot does.
  rm -f "$tmp/state.json"
  "$here/wine-run.sh" "$win/qwerty-table.exe" "${deal[@]}" --opponent-delay 3600000 --position 40,30 \
    --state-out "$tmp/state.json" &
  table=$!
  read=false
  for _ in $(seq 40); do
    if [ -f "$tmp/state.json" ] && W tavrin-scan --live --out "$tmp/live.qwr" >"$tmp/live-rack.txt" 2>"$tmp/live-err.txt"; then
      read=true
      break
    fi
    sleep 0.5
  done
  $read || fail "tavrin-scan --live did not read the table at $scale: $(cat "$tmp/live-err.txt")"
  cmp -s "$tmp/shot.qwr" "$tmp/live.qwr" || fail "the live board differs from the screenshot's at $scale"
  cmp -s "$tmp/shot-rack.txt" "$tmp/live-rack.txt" || fail "the live rack differs at $scale: $(cat "$tmp/live-rack.txt")"

  # Rack slot 1 (the first) onto row 6, column 11 (counted from 1); back by the recall control;
  # again, and back by a right-click on the tile.
  [ "$(rack)" = ehlbiqen ] || fail "the deal's rack is $(rack)"
  pointer drag 37 450 267 202
  [ "$(rack)" = hlbiqen ] || fail "the drag at $scale left the rack $(rack)"
  grep -q '005,010,e,B' "$tmp/state.json" || fail "the dragged tile is not on the board at $scale"
  pointer click 504 481
  [ "$(rack)" = ehlbiqen ] || fail "the recall click at $scale left the rack $(rack)"
  pointer drag 37 450 267 202
  pointer rightclick 267 202
  [ "$(rack)" = ehlbiqen ] || fail "the right-click at $scale left the rack $(rack)"
  stop_table
done
echo "the Win32 table reads live as its screenshot and takes drags, clicks and right-clicks"
