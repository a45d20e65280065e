#!/bin/sh
# Builds the Debian package and the .tar.gz of the installed tree from a clean build folder
# (build-package/, made anew each run) and puts both into out/. Prefix /usr, Release build.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh --package
rm -rf build-package
# Debian keeps games in /usr/games (policy 11.11); a plain cmake --install uses bin.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DVANTROSK_TESTS=OFF
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -B "$(pwd)/packages")
mkdir -p out
cp build-package/packages/vantrosk_*.deb build-package/packages/vantrosk-*.tar.gz out/
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error out/vantrosk_*.deb
fi
ls -l out/vantrosk_*.deb out/vantrosk-*.tar.gz
