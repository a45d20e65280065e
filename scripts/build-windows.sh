#!/bin/sh
# Builds the Windows game (vantrosk.exe with OpenAL32.dll beside it) and the resource check in
# build-windows/ with mingw-w64, warnings as errors, and without the checkout's path in the game
# (so that the packages of scripts/package-windows.sh are the same from any clone):
#   scripts/build-windows.sh [prefix]    the prefix of scripts/libraries.sh windows (run when not given)
set -eu
cd "$(dirname "$0")/.."
deps=${1:-$(scripts/libraries.sh windows)}
# Libraries found in an older prefix stay in CMake's cache: start that configuration afresh.
if [ -f build-windows/CMakeCache.txt ] &&
    ! grep -qxF "VANTROSK_WINDOWS_DEPS:UNINITIALIZED=$deps" build-windows/CMakeCache.txt; then
    rm -f build-windows/CMakeCache.txt
fi
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.cmake" \
    -DVANTROSK_WINDOWS_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DVANTROSK_TESTS=ON -DVANTROSK_REPRODUCIBLE=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-windows -j"$(nproc)"
