#!/usr/bin/env bash
# The whole tavrin-scan command, process start to exit, on the scan benchmark's screens
# (written by write-scan-screens): the CPU time (user + system) of RUNS runs of each, median
# and range, in ms; beside bench_screen's in-process figures for the same screens.
# Usage: tools/time_scan.sh [BIN_FOLDER] [RUNS]   (defaults: build/bin, 11)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
runs=${2:-11}

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$bin/write-scan-screens" "$shots"

# bash's own clock of the child's CPU, in ms.
TIMEFORMAT='%3U %3S'
cpu_ms() {
  local t
  t=$( { time "$bin/tavrin-scan" "$1" >/dev/null 2>&1 || true; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%d\n", (a[1] + a[2]) * 1000 + 0.5 }'
}

echo "screen, zoom: whole command CPU, median (min-max) of $runs runs"
for shot in "$shots"/screen-*.png; do
  times=()
  for ((i = 0; i < runs; i++)); do
    times+=("$(cpu_ms "$shot")")
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  name=$(basename "$shot" .png)
  echo "${name#screen-}: ${sorted[$(( runs / 2 ))]} ms (${sorted[0]}-${sorted[$(( runs - 1 ))]})"
done
