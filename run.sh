#!/usr/bin/env bash
# Builds the program and runs it.
#   ./run.sh               the window (tavrin-pello); without a display, a sample solve instead
#   ./run.sh --demo        the window with a simulated game table (qwerty-table) beside it
#   ./run.sh --demo --browser
#                          the same table as a web page in your browser, beside the window
#   ./run.sh solve ARGS... the command-line solver, tavrin-solve ARGS (see README)
#   ./run.sh play ARGS...  the command-line player on the desktop's game, tavrin-play ARGS
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh build
jobs="$(nproc 2>/dev/null || echo 2)"
if [ ! -f build/build.ninja ]; then
  echo "Building for the first time: about 5 minutes on 2 cores (later runs take seconds)." >&2
fi
mkdir -p build
cmake --preset normal >build/configure.log 2>&1 ||
  { cat build/configure.log >&2; exit 1; }

# Builds the targets, showing the build's own progress ([done/all] per step) on the terminal.
build() {
  cmake --build build -j "$jobs" --target "$@" >&2
}

solve() {
  build tavrin-solve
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
  build tavrin-play
  exec build/bin/tavrin-play "$@"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): solving the sample board instead." >&2
  solve
fi
# Side by side, both whole on a 1366 x 768 screen: the window (562 wide with its frame) at the
# left edge, the table just right of it.
table_x=570

# Opens the web table in the user's browser: Chromium, else Firefox, else the desktop's choice.
open_in_browser() {
  local url=$1
  if command -v chromium >/dev/null; then
    # Chromium will not start as root without leaving its sandbox.
    local root_flags=()
    [ "$(id -u)" -eq 0 ] && root_flags=(--no-sandbox --test-type)
    chromium "${root_flags[@]}" --new-window --window-position="$table_x,30" --window-size=796,730 "$url" >/dev/null 2>&1 &
  elif command -v firefox-esr >/dev/null || command -v firefox >/dev/null; then
    "$(command -v firefox-esr || command -v firefox)" --new-window "$url" >/dev/null 2>&1 &
  else
    xdg-open "$url" >/dev/null 2>&1 &
  fi
}

if [ "${1:-}" = --demo ] && [ "${2:-}" = --browser ]; then
  shift 2
  build tavrin-pello qwerty-table
  served=$(mktemp)
  build/bin/qwerty-table --serve --seed "${TAVRIN_DEMO_SEED:-$RANDOM}" --moves 4 >"$served" &
  table=$!
  trap 'kill "$table" 2>/dev/null || true; rm -f "$served"' EXIT
  for _ in $(seq 50); do grep -q '^Open ' "$served" && break; sleep 0.1; done
  url=$(grep -o 'http://[^ ]*' "$served" | head -n 1)
  [ -n "$url" ] || { echo "The web table did not start." >&2; exit 1; }
  echo "The table is at $url (the browser opens it; it lasts until the window closes)"
  open_in_browser "$url"
  TAVRIN_TEST_POSITION=0,40 build/bin/tavrin-pello "$@"
  exit
fi
if [ "${1:-}" = --demo ]; then
  shift
  build tavrin-pello qwerty-table
  # The table to the right of the window; it goes when the window is closed.
  build/bin/qwerty-table --seed "${TAVRIN_DEMO_SEED:-$RANDOM}" --moves 4 --position "$table_x,40" &
  table=$!
  trap 'kill "$table" 2>/dev/null || true' EXIT
  TAVRIN_TEST_POSITION=0,40 build/bin/tavrin-pello "$@"
  exit
fi
build tavrin-pello
exec build/bin/tavrin-pello "$@"
