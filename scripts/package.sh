#!/bin/sh
# Builds the Linux game once, self-contained (scripts/libraries.sh linux: SFML, FreeType, FLAC,
# Ogg, Vorbis, cJSON and libstdc++ inside, OpenAL Soft as libopenal.so.1), from a clean build
# folder (build-package/, made anew each run), and packs that one binary twice into out/:
#   vantrosk_<version>_amd64.deb              prefix /usr, on the system's libopenal1
#   vantrosk-<version>-linux-x86_64.tar.gz    the portable tree (cmake/portable_tree.cmake)
# Release build with Debian's hardening flags. The packages are reproducible: every date in them
# is the last commit's (SOURCE_DATE_EPOCH) and no path of the checkout reaches the game, so two
# runs on one commit, from clones in any folders, give the same bytes.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh --package
root=$(pwd -P)
umask 022

# Dates: the last commit's, unless the caller sets one (as Debian's build tools do).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
        { echo "package: not a git checkout; set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
libraries=$(scripts/libraries.sh linux)

# Debian's build flags with every hardening feature (fortify, stack protector, relro and bind-now;
# PIE is the compiler's default). CMake does not read CPPFLAGS, so they join the compiler flags;
# LDFLAGS reach the link as they are (the game's own link options join them, see
# cmake/own_libraries.cmake; a -DCMAKE_EXE_LINKER_FLAGS would replace them).
# The checkout's path is kept out of the game by VANTROSK_REPRODUCIBLE (dpkg's own path mappings,
# which breaks on a folder name with a space, is left out).
eval "$(DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath" dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS

rm -rf build-package
# Debian keeps games in /usr/games (policy 11.11); a plain cmake --install uses bin. There goes the
# launcher (vantrosk on PATH); the game itself goes to /usr/libexec/vantrosk.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DVANTROSK_TESTS=OFF -DVANTROSK_REPRODUCIBLE=ON -DVANTROSK_OWN_LIBRARIES=ON -DVANTROSK_LIBRARIES="$libraries"
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -B "$(pwd)/packages")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
mkdir -p out
deb=$(ls build-package/packages/vantrosk_*.deb)
cp "$deb" out/

# The portable tree holds the very game of the .deb (stripped there), so both ship one binary.
dpkg-deb -x "$deb" build-package/deb-tree
name="vantrosk-$version-linux-x86_64"
cmake -DSOURCE_DIR="$root" -DBUILD_DIR="$root/build-package" -DGAME="$root/build-package/deb-tree/usr/libexec/vantrosk/vantrosk" \
    -DOPENAL="$libraries/lib/libopenal.so.1" -DLICENCES="$libraries/share/licenses" \
    -DOUT="$root/build-package/portable/$name" -P cmake/portable_tree.cmake
tarball="out/$name.tar.gz"
tar -C build-package/portable --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --format=gnu -cf - "$name" | gzip -9n >"$tarball"

if command -v lintian >/dev/null 2>&1; then
    # Errors fail the build, and so do the hardening, licence-file and unneeded-section notes.
    lintianStatus=0
    lintian -I --fail-on error out/vantrosk_*.deb >build-package/lintian.txt || lintianStatus=$?
    cat build-package/lintian.txt
    [ "$lintianStatus" -eq 0 ] || exit "$lintianStatus"
    if grep -E 'hardening|extra-license-file|unneeded-section' build-package/lintian.txt; then
        echo "package: lintian notes the build flags or the licence files" >&2
        exit 1
    fi
fi
ls -l out/vantrosk_*.deb "$tarball"
