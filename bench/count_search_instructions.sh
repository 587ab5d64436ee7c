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
  # Search calls the engine once per solve: its calls are the solves.
  awk -v name="$name" '
    /^fn=/ { infn = ($0 ~ /CBoardCombinationBag::Search\(BoardSnapshot/) }
    /^cfn=/ { engine = infn && ($0 ~ /CBoardCombinationBag::Search(Fast|Reference)\(/ || $0 ~ /^cfn=\([0-9]+\)$/ && ids[$0]) }
    /^fn=\([0-9]+\) / { split($0, f, " "); sub(/^fn=/, "cfn=", f[1]); if ($0 ~ /CBoardCombinationBag::Search(Fast|Reference)\(/) ids[f[1]] = 1 }
    /^cfn=\([0-9]+\) / { split($0, f, " "); if ($0 ~ /CBoardCombinationBag::Search(Fast|Reference)\(/) ids[f[1]] = 1 }
    /^calls=/ { if (engine) { split($0, c, "[= ]"); solves += c[2] } engine = 0 }
    /^summary:/ { total = $2 }
    END { if (solves > 0) printf "%-40s %12.0f instructions per solve (%d solves)\n", name, total / solves, solves }
  ' "$out/run"
done
