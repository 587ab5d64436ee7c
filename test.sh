#!/usr/bin/env bash
# Builds and runs every test: the normal build, the logic again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a fixed time each, then the Windows
# build under Wine.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${TP_FUZZ_SECONDS:-30}

tools/install-deps.sh test

echo "== layers: every include follows the dependency rule"
tools/check_layers.sh

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== logic tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTP_LOGIC_ONLY=ON -DTP_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets, ${fuzz_seconds} s each"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTP_LOGIC_ONLY=ON -DTP_FUZZ=ON -DTP_FUZZ_SECONDS="$fuzz_seconds" >/dev/null
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -R '^fuzz_'

echo "== Windows: the logic and the tools cross-built with MinGW-w64, tested under Wine"
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DTP_LOGIC_ONLY=ON -DTP_BENCH=OFF -DTP_LINUX_BIN_DIR="$root/build/bin" >/dev/null
cmake --build build-win -j "$jobs"
tests/win/run_wine_ring.sh build-win -j "$jobs"
