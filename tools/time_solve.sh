#!/usr/bin/env bash
# Whole-process time of tavrin-solve on the sample board, cold (first run, the word list is
# read and indexed, the cache entry written) and warm (the entry is used): one cold run, then
# RUNS warm runs; prints the cold time and the warm median, minimum and maximum in ms.
# Usage: tools/time_solve.sh [BIN_FOLDER] [RUNS] [RACK]   (defaults: build/bin, 50, aeinrst)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
runs=${2:-50}
rack=${3:-aeinrst}
board=$here/../resources/samples/sample.qwr

cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
solve() { XDG_CACHE_HOME=$cache "$bin/tavrin-solve" --board "$board" "$rack" >/dev/null 2>&1; }

# Microseconds from bash's own clock: no process is started to read it.
now() { local t=${EPOCHREALTIME/./}; echo "$t"; }

start=$(now); solve; end=$(now)
cold=$(( end - start ))
times=()
for ((i = 0; i < runs; i++)); do
  start=$(now); solve; end=$(now)
  times+=($(( end - start )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
ms() { printf '%d.%01d' $(( $1 / 1000 )) $(( $1 % 1000 / 100 )); }
echo "cold: $(ms "$cold") ms; warm, $runs runs: median $(ms "${sorted[$(( runs / 2 ))]}") ms," \
     "min $(ms "${sorted[0]}") ms, max $(ms "${sorted[$(( runs - 1 ))]}") ms"
