#!/usr/bin/env bash
# Takes docs/screenshot.png: the window on a private Xvfb display with the sample board
# loaded and solved.
# Usage: tools/screenshot.sh [OUTPUT.png]
#   QT_SCALE_FACTOR=2 is passed on to the program; TP_BUILD_DIR picks the build folder (build).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
build="${TP_BUILD_DIR:-build}"

tools/install-deps.sh test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target tavrin-pello >/dev/null

display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
Xvfb ":${display}" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
# The window goes before its display, so that it does not report the display's loss.
cleanup() {
  if [ -n "$app" ]; then
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  fi
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display}" ] && break; sleep 0.1; done

DISPLAY=":${display}" TAVRIN_DEMO_BOARD=resources/samples/sample.qwr TAVRIN_DEMO_RACK="tearing?" \
  "$build/bin/tavrin-pello" &
app=$!
sleep "${SCREENSHOT_DELAY:-4}"
mkdir -p "$(dirname "$out")"
# The window alone, found by its title.
window=$(DISPLAY=":${display}" xwininfo -root -tree | awk '/"Tavrin Pello 2.5 - Pogo"/ {print $1; exit}')
if [ -n "$window" ]; then
  DISPLAY=":${display}" import -window "$window" "$out"
else
  DISPLAY=":${display}" import -window root -trim "$out"
fi
echo "$out"
