#!/usr/bin/env bash
# The command-line player under Wine against the table as a Win32 window, on a short word list:
# a dry run plays nothing, then --turns 2 plays two turns that the table accepts.
# Usage: check_play_table.sh WINDOWS_BIN   (run inside run_wine_ring.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
win=$1
tmp=$(mktemp -d)
table=""
trap '[ -n "$table" ] && { kill "$table" 2>/dev/null || true; wait "$table" 2>/dev/null || true; }; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
W() { local exe=$1; shift; "$here/wine-run.sh" "$win/$exe.exe" "$@"; }
accepted() { grep -o '"accepted": [0-9]*' "$tmp/state.json" | grep -o '[0-9]*$'; }

awk 'length($0) <= 4' "$win/dictionary.dat" >"$tmp/short.dat"
"$here/wine-run.sh" "$win/qwerty-table.exe" --seed 7 --moves 6 --opponent-delay 500 --dict "$tmp/short.dat" \
  --position 40,30 --state-out "$tmp/state.json" &
table=$!
for _ in $(seq 60); do [ -s "$tmp/state.json" ] && break; sleep 0.5; done
[ -s "$tmp/state.json" ] || fail "the table did not start"
sleep 1
before=$(accepted)

W tavrin-play --dict "$tmp/short.dat" --dry-run >"$tmp/dry" || fail "dry run: $(cat "$tmp/dry")"
grep -q "^Move: " "$tmp/dry" || fail "no move shown: $(cat "$tmp/dry")"
[ "$(accepted)" = "$before" ] || fail "the dry run played"

timeout 240 "$here/wine-run.sh" "$win/tavrin-play.exe" --dict "$tmp/short.dat" --turns 2 >"$tmp/turns" \
  || fail "turns: $(cat "$tmp/turns")"
cat "$tmp/turns"
[ "$(accepted)" = $((before + 2)) ] || fail "accepted $(accepted), expected $((before + 2))"
grep -q "^Turn 2 of 2 played$" "$tmp/turns" || fail "no last turn line"
echo "tavrin-play played two accepted turns on the Win32 table"
