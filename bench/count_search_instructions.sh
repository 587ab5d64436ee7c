#!/bin/bash
# Instructions per solve of the search benchmarks, counted by callgrind: unlike CPU time, the
# count does not depend on how busy the machine is. Only CBoardCombinationBag::Search is
# counted, so the loading of the word list and the building of its index are left out.
#   bench/count_search_instructions.sh build/bin/bench_search 'BM_SearchFast(Equity)?/heavy80'
set -euo pipefail
bench=${1:?the bench_search executable}
filter=${2:-BM_SearchFast}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bench" --benchmark_list_tests=true --benchmark_filter="$filter" | while read -r name; do
  valgrind --tool=callgrind --callgrind-out-file="$out/run" --collect-atstart=no \
    --toggle-collect='CBoardCombinationBag::Search(*' \
    "$bench" --benchmark_filter="^${name}\$" </dev/null >/dev/null 2>&1
  # A solve is one call of Search, or of the engine it runs (callgrind records the one or the
  # other, depending on where collecting was switched on): the larger count is the solves.
  awk -v name="$name" '
    function callee(line) { split(line, f, " "); sub(/^c?fn=/, "", f[1]); return f[1] }
    /^c?fn=\([0-9]+\) / {
      if ($0 ~ /CBoardCombinationBag::Search\(BoardSnapshot/) kind[callee($0)] = "search"
      else if ($0 ~ /CBoardCombinationBag::Search(Fast|Reference)\(/) kind[callee($0)] = "engine"
    }
    /^cfn=/ { pending = kind[callee($0)] }
    /^calls=/ { split($0, c, "[= ]"); if (pending != "") count[pending] += c[2]; pending = "" }
    /^summary:/ { total = $2 }
    END {
      solves = count["search"] > count["engine"] ? count["search"] : count["engine"]
      if (solves > 0) printf "%-40s %12.0f instructions per solve (%d solves)\n", name, total / solves, solves
    }
  ' "$out/run"
done
