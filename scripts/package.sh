#!/bin/sh
# Builds the Linux game once per machine, self-contained (scripts/libraries.sh linux and aarch64:
# SFML, FreeType, FLAC, Ogg, Vorbis, cJSON and libstdc++ inside, OpenAL Soft as libopenal.so.1),
# from clean build folders (build-package/ for x86-64 and build-package-aarch64/ for 64-bit ARM,
# cross-built, made anew each run), and packs each binary twice into out/:
#   vantrosk_<version>_amd64.deb, vantrosk_<version>_arm64.deb    prefix /usr, on the system's libopenal1
#   vantrosk-<version>-linux-x86_64.tar.gz, ...-linux-aarch64.tar.gz
#                                             the portable tree (cmake/portable_tree.cmake)
# Release build with Debian's hardening flags. The packages are reproducible: every date in them
# is the last commit's (SOURCE_DATE_EPOCH) and no path of the checkout reaches the game, so two
# runs on one commit, from clones in any folders, give the same bytes. All of it runs in the
# pinned Debian 12 build root (scripts/build-root.sh, as root: sudo), so that every machine, Debian
# 12, 13 or testing, makes the same bytes with glibc 2.34 at most; VANTROSK_BUILD_ROOT=never builds
# with the machine's own Debian 12 compilers instead.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd -P)
umask 022

# Dates: the last commit's, unless the caller sets one (as Debian's build tools do).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
        { echo "package: not a git checkout; set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
if scripts/build-root.sh --needed; then
    exec scripts/build-root.sh scripts/package.sh
fi
scripts/setup.sh --package
. scripts/build_folder.sh

# package ARCH DEB-ARCH BUILD-DIR LIBRARIES [CMAKE-ARGS...]: builds the game for ARCH (x86_64 or
# aarch64; Debian's DEB-ARCH) in BUILD-DIR, made anew, and packs it into out/ as the .deb and the
# portable tarball.
package() {
    arch=$1 debArch=$2 dir=$3 libraries=$4
    shift 4
    # Debian's build flags for that architecture with every hardening feature (fortify, stack
    # protector, relro and bind-now; PIE is the compiler's default). CMake does not read CPPFLAGS,
    # so they join the compiler flags; LDFLAGS reach the link as they are (the game's own link
    # options join them, see cmake/own_libraries.cmake; a -DCMAKE_EXE_LINKER_FLAGS would replace
    # them). The checkout's path is kept out of the game by VANTROSK_REPRODUCIBLE (dpkg's own path
    # mappings, which breaks on a folder name with a space, is left out).
    eval "$(DEB_HOST_ARCH=$debArch DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath" \
        dpkg-buildflags --export=sh)"
    export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS
    remove_build_folder "$dir"
    # Debian keeps games in /usr/games (policy 11.11); a plain cmake --install uses bin.
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
        -DVANTROSK_TESTS=OFF -DVANTROSK_REPRODUCIBLE=ON -DVANTROSK_OWN_LIBRARIES=ON -DVANTROSK_LIBRARIES="$libraries" "$@"
    cmake --build "$dir" -j"$(nproc)"
    (cd "$dir" && cpack -B "$(pwd)/packages")
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
    mkdir -p out
    deb=$(ls "$dir"/packages/vantrosk_*.deb)
    cp "$deb" out/

    # The portable tree holds the very game of the .deb (stripped there), so both ship one binary.
    dpkg-deb -x "$deb" "$dir/deb-tree"
    name="vantrosk-$version-linux-$arch"
    cmake -DSOURCE_DIR="$root" -DBUILD_DIR="$root/$dir" -DGAME="$root/$dir/deb-tree/usr/libexec/vantrosk/vantrosk" \
        -DOPENAL="$libraries/lib/libopenal.so.1" -DLICENCES="$libraries/share/licenses" \
        -DOUT="$root/$dir/portable/$name" -P cmake/portable_tree.cmake
    tarball="out/$name.tar.gz"
    tar -C "$dir/portable" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --format=gnu -cf - "$name" | gzip -9n >"$tarball"
    # The shipped game and its OpenAL Soft link only what they may, on glibc 2.34 at most.
    sh tests/package/linked_libraries.sh "$dir/portable/$name/vantrosk" "$dir/portable/$name/lib/libopenal.so.1" "$arch"
}

package x86_64 amd64 build-package "$(scripts/libraries.sh linux)"
# 64-bit ARM: cross-built on the arm64 sysroot. dpkg-shlibdeps cannot read its libraries, so its
# .deb takes the x86-64 one's dependencies, found by dpkg-shlibdeps on the same Debian 12 library
# versions; the two games link the same libraries (tests/package/linked_libraries.sh holds both
# to one list).
depends=$(dpkg-deb -f out/vantrosk_*_amd64.deb Depends)
package aarch64 arm64 build-package-aarch64 "$(scripts/libraries.sh aarch64)" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DVANTROSK_SYSROOT="$(scripts/sysroot.sh arm64)" \
    -DVANTROSK_DEB_DEPENDS="$depends"

if command -v lintian >/dev/null 2>&1; then
    # Errors fail the build, and so do the hardening, licence-file and unneeded-section notes.
    lintianStatus=0
    lintian -I --fail-on error out/vantrosk_*_amd64.deb out/vantrosk_*_arm64.deb >build-package/lintian.txt ||
        lintianStatus=$?
    cat build-package/lintian.txt
    [ "$lintianStatus" -eq 0 ] || exit "$lintianStatus"
    if grep -E 'hardening|extra-license-file|unneeded-section' build-package/lintian.txt; then
        echo "package: lintian notes the build flags or the licence files" >&2
        exit 1
    fi
fi
ls -l out/vantrosk_*.deb out/vantrosk-*-linux-*.tar.gz
