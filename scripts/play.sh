#!/bin/sh
# Sets up a Debian or Ubuntu machine, builds Vantrosk (Release) and starts it.
# The game writes "log.txt" and "screenshot.png" into the folder it is started from (build/play/).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTROSK_TESTS=OFF
cmake --build build --target vantrosk -j"$(nproc)"
mkdir -p build/play
cd build/play
exec ../vantrosk
