#!/usr/bin/env bash
# The command-line player against a live qwerty-table on a private Xvfb with a window manager,
# on a short word list: a dry run shows a move and plays nothing; a filter that no move passes
# plays nothing and says so; --turns 2 plays two turns that the table accepts.
# Usage: run_e2e_play.sh BIN_DIR
set -euo pipefail
bin=$1
. "$(dirname "$0")/xsession.sh"
start_xsession 1600x1000
start_window_manager

fail() { echo "e2e_play: $*" >&2; cat "$work/log" >&2; exit 1; }
. "$(dirname "$0")/short_words.sh"
write_short_word_list
export XDG_CACHE_HOME=$work/cache
title="Room 7 in QWERTY - table 3"
state=$work/state.json
start "$bin/qwerty-table" --seed 7 --moves 6 --opponent-delay 500 --dict "$work/short.dat" \
  --state-out "$state" --position 700,40 --title "$title"
wait_for test -s "$state"
wait_for sh -c "xwininfo -root -tree | grep -q '\"$title\"'"
sleep 0.5
accepted() { grep -o '"accepted": [0-9]*' "$state" | grep -o '[0-9]*$'; }
before=$(accepted)

echo "== a dry run shows the move and plays nothing"
"$bin/tavrin-play" --dict "$work/short.dat" --dry-run >"$work/dry" || fail "dry run: $(cat "$work/dry")"
grep -q "^Move: [a-zA-Z() ]* at row [0-9]*, column [0-9]*" "$work/dry" || fail "no move shown: $(cat "$work/dry")"
[ "$(accepted)" = "$before" ] || fail "the dry run played"

echo "== no move passes the filters: nothing is played, exit 1"
if "$bin/tavrin-play" --dict "$work/short.dat" --length 8 >"$work/none"; then fail "exit 0 without a move"; fi
grep -q "^No move passes the filters$" "$work/none" || fail "$(cat "$work/none")"
[ "$(accepted)" = "$before" ] || fail "a filtered-out move was played"

echo "== two turns, each waited for"
timeout 150 "$bin/tavrin-play" --dict "$work/short.dat" --turns 2 >"$work/turns" || fail "turns: $(cat "$work/turns")"
cat "$work/turns"
[ "$(accepted)" = $((before + 2)) ] || fail "accepted $(accepted), expected $((before + 2))"
[ "$(grep -c '^Accepted: ' "$work/turns")" = 2 ] || fail "two accepted moves expected"
grep -q "^Turn 2 of 2 played$" "$work/turns" || fail "no last turn line"

echo "== two tables: the one played is named, the other too, and --title chooses"
other="Room 9 in QWERTY - table 1"
start "$bin/qwerty-table" --seed 8 --moves 6 --dict "$work/short.dat" --state-out "$work/other.json" \
  --position 20,40 --title "$other"
wait_for test -s "$work/other.json"
wait_for sh -c "xwininfo -root -tree | grep -q '\"$other\"'"
sleep 0.5
"$bin/tavrin-play" --dict "$work/short.dat" --dry-run >"$work/both" || fail "two tables: $(cat "$work/both")"
played=$(sed -n 's/^Game: //p' "$work/both")
case "$played" in
  "$title") grep -qxF "Other game windows: \"$other\"; --title TEXT plays the one whose title holds TEXT" "$work/both" ;;
  "$other") grep -qxF "Other game windows: \"$title\"; --title TEXT plays the one whose title holds TEXT" "$work/both" ;;
  *) false ;;
esac || fail "two tables: $(cat "$work/both")"
for chosen in "$other:TABLE 1" "$title:room 7"; do
  "$bin/tavrin-play" --dict "$work/short.dat" --dry-run --title "${chosen#*:}" >"$work/chosen" \
    || fail "--title ${chosen#*:}: $(cat "$work/chosen")"
  grep -qxF "Game: ${chosen%%:*}" "$work/chosen" || fail "--title ${chosen#*:}: $(cat "$work/chosen")"
  if grep -q "^Other game windows" "$work/chosen"; then fail "--title ${chosen#*:} named others"; fi
done
if "$bin/tavrin-play" --dict "$work/short.dat" --dry-run --title "table 5" >"$work/none5"; then
  fail "--title table 5 found a game"
fi
grep -qxF "No game window's title holds \"table 5\"" "$work/none5" || fail "--title table 5: $(cat "$work/none5")"
