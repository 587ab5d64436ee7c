#!/usr/bin/env bash
# Builds and runs every test: the normal build, the logic again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a fixed time each, then the Windows
# build under Wine.
#   ./test.sh          all of it (CI runs this)
#   ./test.sh quick    the layer check, the normal build and its unit tests: a few minutes
# Each build is configured by its preset (CMakePresets.json); the configure output goes to
# BUILD_DIR/configure.log and is shown when a step fails.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${TP_FUZZ_SECONDS:-30}
mode=${1:-full}
case $mode in
  full | quick) ;;
  *) echo "Usage: ./test.sh [quick]" >&2; exit 2 ;;
esac

configure_log=""
show_configure_log() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -n "$configure_log" ] && [ -f "$configure_log" ]; then
    echo "== the configure output ($configure_log)" >&2
    cat "$configure_log" >&2
  fi
}
trap show_configure_log EXIT

# configure PRESET BUILD_DIR [CMAKE_ARGS...]
configure() {
  local preset=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  configure_log=$dir/configure.log
  cmake --preset "$preset" "$@" >"$configure_log" 2>&1
}

# A test nobody can pick by its ring is a test a quick run would silently skip.
check_labels() {
  local unlabelled
  unlabelled=$(ctest --test-dir "$1" -N -LE '.' | grep 'Test *#' || true)
  if [ -n "$unlabelled" ]; then
    echo "Tests without a label (tests/CMakeLists.txt lists the labels):" >&2
    echo "$unlabelled" >&2
    return 1
  fi
}

deps=test
[ "$mode" = quick ] && deps=quick
tools/install-deps.sh "$deps"

echo "== layers: every include follows the dependency rule"
tools/check_layers.sh

echo "== build and test"
configure normal build
cmake --build build -j "$jobs"
check_labels build
if [ "$mode" = quick ]; then
  ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs" -L unit
  exit 0
fi
ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs"

echo "== logic tests under AddressSanitizer + UndefinedBehaviorSanitizer"
configure sanitizers build-asan
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$jobs"

echo "== fuzz targets, ${fuzz_seconds} s each"
configure fuzz build-fuzz -DTP_FUZZ_SECONDS="$fuzz_seconds"
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --no-tests=error --output-on-failure -L fuzz

echo "== Windows: the logic and the tools cross-built with MinGW-w64, tested under Wine"
configure windows build-win
cmake --build build-win -j "$jobs"
tests/win/run_wine_ring.sh build-win --no-tests=error -j "$jobs"
