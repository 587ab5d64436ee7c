#!/usr/bin/env bash
# The whole tavrin-scan command, process start to exit, on the scan benchmark's screens
# (written by write-scan-screens): the CPU time (user + system) of RUNS runs of each, median
# and range, in ms; beside bench_screen's in-process scan of the same screen (the median CPU
# time of three repetitions) and the ratio of the two, where bench_screen is built.
# Usage: tools/time_scan.sh [BIN_FOLDER] [RUNS]   (defaults: build/bin, 11)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
runs=${2:-11}

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$bin/write-scan-screens" "$shots"

# In-process medians by screen name, e.g. "1920x1080-100 17.0".
if [ -x "$bin/bench_screen" ]; then
  "$bin/bench_screen" --benchmark_filter='BM_Scan(FullHd|Uhd)Screen' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null \
    | awk -F, '/_median"?,/ { name = $1; gsub(/"/, "", name); split(name, p, "[/_]");
                              size = p[2] == "ScanFullHdScreen" ? "1920x1080" : "3840x2160";
                              printf "%s-%s %.1f\n", size, p[3], $4 }' >"$shots/in-process"
fi

# bash's own clock of the child's CPU, in ms.
TIMEFORMAT='%3U %3S'
cpu_ms() {
  local t
  t=$( { time "$bin/tavrin-scan" "$1" >/dev/null 2>&1 || true; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%d\n", (a[1] + a[2]) * 1000 + 0.5 }'
}

echo "screen, zoom: whole command CPU, median (min-max) of $runs runs [in-process scan, ratio]"
for shot in "$shots"/screen-*.png; do
  times=()
  for ((i = 0; i < runs; i++)); do
    times+=("$(cpu_ms "$shot")")
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  name=$(basename "$shot" .png)
  name=${name#screen-}
  median=${sorted[$(( runs / 2 ))]}
  beside=$(awk -v n="$name" -v m="$median" '$1 == n { printf " [%.1f ms, %.1fx]", $2, m / $2 }' \
             "$shots/in-process" 2>/dev/null || true)
  echo "$name: $median ms (${sorted[0]}-${sorted[$(( runs - 1 ))]})$beside"
done
