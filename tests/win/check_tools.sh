#!/usr/bin/env bash
# The Windows tools under Wine against the same tools built for Linux: the same files and the
# same output, byte for byte ("\n" line ends on both), from folders and files with names
# beyond ASCII, saving over files that exist, a 32-bit seed, the word list found beside the
# program from another working folder, and a picture on standard input.
# Usage: check_tools.sh WINDOWS_BIN LINUX_BIN   (run inside run_wine_ring.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
win=$1
lin=$2
if [ ! -x "$lin/tavrin-solve" ] || [ ! -x "$lin/tavrin-scan" ] || [ ! -x "$lin/qwerty-table" ]; then
  echo "the Linux tools are not built in $lin: build them first (./test.sh does)" >&2
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dir="$tmp/dossier été"
mkdir -p "$dir"
fail() { echo "FAIL: $*" >&2; exit 1; }
W() { local exe=$1; shift; "$here/wine-run.sh" "$win/$exe.exe" "$@"; }
same() { cmp -s "$1" "$2" || { diff <(od -c "$1" | head -20) <(od -c "$2" | head -20) >&2 || true; fail "$3"; }; }

# The largest seed, refused while the limit went through a 32-bit long.
W qwerty-table --screenshot "$dir/table é.png" --seed 4294967295 --moves 2 >/dev/null \
  || fail "qwerty-table --seed 4294967295"
[ -f "$dir/table é.png" ] || fail "the screenshot is not named as given: $(ls "$dir")"

# One table, drawn by each build: the same state, and each picture reads the same in both.
"$lin/qwerty-table" --screenshot "$tmp/lin.png" --seed 7 --moves 8 --state-out "$tmp/lin.json"
W qwerty-table --screenshot "$dir/table.png" --seed 7 --moves 8 --state-out "$dir/état.json"
same "$tmp/lin.json" "$dir/état.json" "the table's state differs"
for picture in "$tmp/lin.png" "$dir/table.png"; do
  "$lin/tavrin-scan" --format json "$picture" >"$tmp/scan-lin.json"
  W tavrin-scan --format json "$picture" >"$tmp/scan-win.json"
  same "$tmp/scan-lin.json" "$tmp/scan-win.json" "tavrin-scan reads $picture differently"
  W tavrin-scan --format json - <"$picture" >"$tmp/scan-stdin.json"
  same "$tmp/scan-lin.json" "$tmp/scan-stdin.json" "tavrin-scan - reads standard input differently"
done
grep -q $'\r' "$tmp/scan-win.json" && fail "carriage returns in the output"

# Saved twice: the second save replaces the first.
"$lin/tavrin-scan" --out "$tmp/lin.qwr" "$dir/table.png" >"$tmp/lin-rack.txt"
for round in 1 2; do
  W tavrin-scan --out "$dir/plateau é.qwr" "$dir/table.png" >"$tmp/win-rack.txt" || fail "save $round over the board"
done
same "$tmp/lin.qwr" "$dir/plateau é.qwr" "the saved boards differ"
same "$tmp/lin-rack.txt" "$tmp/win-rack.txt" "the scan's rack line differs"

# The shipped word list beside the program, started from another folder.
for format in text tsv json; do
  (cd "$tmp" && "$lin/tavrin-solve" --board "$tmp/lin.qwr" --format $format --top 40 'tearing?') >"$tmp/solve-lin"
  (cd "$tmp" && W tavrin-solve --board "$dir/plateau é.qwr" --format $format --top 40 'tearing?') >"$tmp/solve-win" \
    || fail "tavrin-solve --format $format"
  same "$tmp/solve-lin" "$tmp/solve-win" "tavrin-solve --format $format differs"
done
[ "$(wc -l <"$tmp/solve-win")" -gt 1 ] || fail "tavrin-solve found no moves"
echo "the Windows tools match the Linux ones"
