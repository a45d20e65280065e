#!/bin/sh
# Installs the Debian or Ubuntu packages that building and playing Vantrosk need; with --test
# also the test tools (compilers and runtimes for the sanitizers and fuzzers, GoogleTest,
# Google Benchmark, Xvfb and xdotool, the asset generator's cairo and fonts, the desktop-file
# and AppStream validators, GLib's desktop-entry launcher gio, lintian and file for the package
# builds, debootstrap and the Debian archive keyring for the clean-root tests) and the Windows
# build; with --package what scripts/package.sh adds (file for CPack's dependency scan,
# lintian); with --windows what the Windows build and scripts/package-windows.sh need
# (mingw-w64, Ninja, dpkg-source, mingw zlib, NSIS, zip). --test and --package add the 64-bit ARM
# cross compiler, --test also qemu-user for running its game. Where the system's SFML is not
# 2.5, 2.6 or 3 (none at all), and for --test and --package, also what scripts/libraries.sh linux
# needs to build the project's own libraries (Ninja, dpkg-source, the X, udev and GL headers and
# the sound servers' headers for OpenAL Soft's outputs). Safe to run again: it does nothing
# when all are installed, runs apt-get update at most once, and waits for another apt to finish.
set -eu

PLAYER_PACKAGES="build-essential cmake pkg-config git \
libcjson-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libopenal1 \
zlib1g-dev libopenal-dev libx11-dev"

LIBRARY_PACKAGES="ninja-build dpkg-dev libx11-dev libxrandr-dev libudev-dev libgl-dev zlib1g-dev \
libpipewire-0.3-dev libpulse-dev libasound2-dev"

TEST_PACKAGES="libgtest-dev libbenchmark-dev clang libpng-dev libpulse0 \
xvfb xauth xdotool x11-utils \
libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-bebas-neue \
desktop-file-utils appstream libglib2.0-bin lintian file \
debootstrap debian-archive-keyring \
wine wine64"

WINDOWS_PACKAGES="mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev ninja-build dpkg-dev \
nsis zip unzip"

# The 64-bit ARM downloads are cross-built (scripts/package.sh); the tests run them under qemu-user.
CROSS_PACKAGES="g++-aarch64-linux-gnu"
EMULATOR_PACKAGES="qemu-user-static"

PACKAGING_PACKAGES="file lintian"

PACKAGES="$PLAYER_PACKAGES"
testing=""
case "${1:-}" in
    --test) PACKAGES="$PLAYER_PACKAGES $TEST_PACKAGES $WINDOWS_PACKAGES $LIBRARY_PACKAGES $CROSS_PACKAGES $EMULATOR_PACKAGES" testing=yes ;;
    --windows) PACKAGES="$PLAYER_PACKAGES $WINDOWS_PACKAGES" ;;
    --package) PACKAGES="$PLAYER_PACKAGES $PACKAGING_PACKAGES $LIBRARY_PACKAGES $CROSS_PACKAGES" ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
updated=""

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

update() {
    if [ -z "$updated" ]; then
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q
        updated=yes
    fi
}

# The SFML development package apt offers (2.5, 2.6 or 3), if any: the build then uses it, and
# otherwise the project's own SFML 2.5.1 (see CMakeLists.txt).
sfml_candidate() { apt-cache policy libsfml-dev 2>/dev/null | sed -n 's/^ *Candidate: //p'; }
if ! installed libsfml-dev; then
    [ -n "$(sfml_candidate)" ] && [ "$(sfml_candidate)" != "(none)" ] || update
fi
case "$(sfml_candidate)" in
    2.* | 1:2.* | 3.* | 1:3.*) PACKAGES="$PACKAGES libsfml-dev" ;;
    *) echo "setup: no SFML package here: the build uses the project's own SFML 2.5.1"
       PACKAGES="$PACKAGES $LIBRARY_PACKAGES" ;;
esac

install() {
    update
    echo "setup: installing $*"
    # shellcheck disable=SC2086
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$@"
}

missing=""
for p in $PACKAGES; do
    installed "$p" || missing="$missing $p"
done
# shellcheck disable=SC2086
[ -z "$missing" ] || install $missing

# The fuzzers need the runtime that matches the installed clang (libclang-rt-14-dev on Debian 12);
# where a release ships it inside clang's own packages there is nothing more to add.
if [ -n "$testing" ]; then
    clangMajor=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
    runtime="libclang-rt-$clangMajor-dev"
    if ! installed "$runtime" && apt-cache show "$runtime" >/dev/null 2>&1; then
        install "$runtime"
    fi
fi
[ -n "$missing" ] || echo "setup: all packages present"
