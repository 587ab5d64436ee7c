#!/usr/bin/env bash
# Builds the program and runs it. Until the window lands this is the command-line solver:
# with no arguments it solves the sample board with a sample rack; any arguments go to
# tavrin-solve (see README).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target tavrin-solve >/dev/null

if [ $# -eq 0 ]; then
  set -- --board resources/samples/sample.qwr --top 15 "tearing?"
fi
exec build/bin/tavrin-solve "$@"
