# Cross-build for 64-bit Windows with MinGW-w64 (posix threads), the programs linked with a
# static runtime so that they run under Wine or on Windows without DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TP_MINGW_PREFIX x86_64-w64-mingw32)

find_program(CMAKE_C_COMPILER NAMES ${TP_MINGW_PREFIX}-gcc-posix ${TP_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TP_MINGW_PREFIX}-g++-posix ${TP_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TP_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and test discovery run the programs under Wine, through a script that gives Wine a
# private prefix and a display.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/win/wine-run.sh)
# Discovery runs the test programs, so it waits until ctest runs them inside the Wine ring.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# GCC 12 warns falsely about std::string's own copies once they are inlined (GCC bug 105329);
# the same code is clean under the native compiler.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
