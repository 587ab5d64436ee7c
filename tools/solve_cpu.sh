#!/usr/bin/env bash
# CPU time (user + system) of whole tavrin-solve processes: the sample board with a warm cache,
# against a bare start (--version), each run RUNS times in turn; prints both per run and their
# ratio, which holds still while the machine's load moves the absolute figures.
# Usage: tools/solve_cpu.sh [BIN_FOLDER] [RUNS] [RACK]   (defaults: build/bin, 200, aeinrst)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
runs=${2:-200}
rack=${3:-aeinrst}
board=$here/../resources/samples/sample.qwr

cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
export XDG_CACHE_HOME=$cache
"$bin/tavrin-solve" --board "$board" "$rack" >/dev/null 2>&1  # writes the cache entry

# Microseconds of CPU per run of the command: run in a subshell of its own, whose `times` then
# counts exactly these children (written to a file: a pipe would run `times` in yet another one).
per_run() {
  (
    for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1; done
    times >"$cache/times"
  )
  awk -v r="$runs" 'NR == 2 { n = 0; for (i = 1; i <= 2; i++) { gsub("s", "", $i); split($i, p, "m"); n += p[1] * 60 + p[2] }
                    printf "%d", n * 1e6 / r }' "$cache/times"
}
bare=$(per_run "$bin/tavrin-solve" --version)
solve=$(per_run "$bin/tavrin-solve" --board "$board" "$rack")
awk -v b="$bare" -v s="$solve" -v r="$runs" 'BEGIN {
  printf "%d runs each, CPU per run: --version %.1f ms, solve %.1f ms; solve - bare %.1f ms; ratio %.2f\n",
         r, b / 1000, s / 1000, (s - b) / 1000, s / b }'
