#!/bin/sh
# Builds the Windows game and packs it for players: out/vantrosk-<version>-win64.zip (CPack) and
# out/vantrosk-<version>-win64-setup.exe (an NSIS installer, packaging/windows/vantrosk.nsi). The
# libraries come from scripts/libraries.sh windows (built once, then cached); the game is built in
# build-windows/, the same folder the Windows test stage uses.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh --windows
deps=$(scripts/libraries.sh windows)
scripts/build-windows.sh "$deps"

rm -rf build-windows/stage build-windows/packages
cmake --install build-windows --prefix build-windows/stage --strip >/dev/null
(cd build-windows && cpack -B "$(pwd)/packages" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
mkdir -p out
zip="out/vantrosk-$version-win64.zip"
setup="out/vantrosk-$version-win64-setup.exe"
cp "build-windows/packages/vantrosk-$version-win64.zip" "$zip"
makensis -V2 -DVERSION="$version" -DSTAGE="$(pwd)/build-windows/stage" -DICON="$(pwd)/resources/vantrosk.ico" \
    -DOUTFILE="$(pwd)/$setup" packaging/windows/vantrosk.nsi
ls -l "$zip" "$setup"
