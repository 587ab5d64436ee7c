#!/usr/bin/env bash
# Builds the program and runs it.
#   ./run.sh               the window (tavrin-pello); without a display, a sample solve instead
#   ./run.sh --demo        the window with a simulated game table (qwerty-table) beside it
#   ./run.sh solve ARGS... the command-line solver, tavrin-solve ARGS (see README)
#   ./run.sh play ARGS...  the command-line player on the desktop's game, tavrin-play ARGS
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs="$(nproc 2>/dev/null || echo 2)"

solve() {
  cmake --build build -j "$jobs" --target tavrin-solve >/dev/null
  if [ $# -eq 0 ]; then
    set -- --board resources/samples/sample.qwr --top 15 "tearing?"
  fi
  exec build/bin/tavrin-solve "$@"
}

if [ "${1:-}" = solve ]; then
  shift
  solve "$@"
fi
if [ "${1:-}" = play ]; then
  shift
  cmake --build build -j "$jobs" --target tavrin-play >/dev/null
  exec build/bin/tavrin-play "$@"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): solving the sample board instead." >&2
  solve
fi
if [ "${1:-}" = --demo ]; then
  shift
  cmake --build build -j "$jobs" --target tavrin-pello qwerty-table >/dev/null
  # The table to the right of the window; it goes when the window is closed.
  build/bin/qwerty-table --seed "${TAVRIN_DEMO_SEED:-$RANDOM}" --moves 4 --position 760,40 &
  table=$!
  trap 'kill "$table" 2>/dev/null || true' EXIT
  build/bin/tavrin-pello "$@"
  exit
fi
cmake --build build -j "$jobs" --target tavrin-pello >/dev/null
exec build/bin/tavrin-pello "$@"
