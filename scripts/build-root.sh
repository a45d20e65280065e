#!/bin/sh
# Runs a command in the pinned Debian 12 build root, so that the self-contained Linux games are the
# same bytes, with glibc 2.34 at most, whatever Debian the machine runs (12, 13 or testing):
#   scripts/build-root.sh COMMAND [ARGUMENT...]
#   scripts/build-root.sh --needed    exits 0 when the builds of the downloads go through the
#                                     root, 1 when they run on the machine itself
# The root is a cached debootstrap root of bookworm with its updates, made from the machine's own
# apt archive (as the clean test roots, tests/roots/lib.sh), with the compilers, the cross
# compiler and the -dev packages of the downloads' builds. Each run gets a throwaway copy of it
# with /proc and /dev, and the checkout and the cache (~/.cache/vantrosk) at the same paths as on
# the machine, so that a build folder made inside serves the machine's own tests afterwards;
# everything it mounted is taken down on exit. COMMAND runs as root in the checkout, with
# SOURCE_DATE_EPOCH, TMPDIR (a folder the root has too: /tmp, /dev/shm) and
# VANTROSK_BUILD_ROOT=inside passed on.
# The root is taken on every machine, Debian 12 too: one that has not yet installed the latest
# point release (a libc6-dev behind the archive's) makes a game with other debugging data, hence
# another build ID. VANTROSK_BUILD_ROOT=never builds on the machine itself instead (its own
# Debian 12 compilers and -dev packages, without root privileges); the games are then the same
# only when its packages are the root's.
set -eu
checkout=$(cd "$(dirname "$0")/.." && pwd -P)

# needed: not inside the root already, and not asked to build on the machine itself.
needed() {
    case "${VANTROSK_BUILD_ROOT:-}" in
        inside | never) return 1 ;;
        "" | always) return 0 ;;
        *) echo "build root: VANTROSK_BUILD_ROOT is '$VANTROSK_BUILD_ROOT', not always or never" >&2; exit 2 ;;
    esac
}
if [ "${1:-}" = --needed ]; then
    needed
    exit
fi
[ $# -ge 1 ] || { echo "usage: scripts/build-root.sh COMMAND [ARGUMENT...] | --needed" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
    exec sudo env "HOME=$HOME" "XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache}" "PATH=$PATH" \
        ${SOURCE_DATE_EPOCH:+"SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"} \
        ${VANTROSK_ROOTS_CACHE:+"VANTROSK_ROOTS_CACHE=$VANTROSK_ROOTS_CACHE"} \
        ${VANTROSK_SYSROOTS_CACHE:+"VANTROSK_SYSROOTS_CACHE=$VANTROSK_SYSROOTS_CACHE"} ${TMPDIR:+"TMPDIR=$TMPDIR"} sh "$0" "$@"
fi
here="$checkout/tests/roots"
# shellcheck disable=SC1091
. "$here/lib.sh"
say() { echo "build root: $*" >&2; }

# The builds' packages: scripts/setup.sh --package's, the cross compiler's, and what the own
# game's test build links (GoogleTest, libpng).
ROOT_PACKAGES=""
ROOT_INSTALL="build-essential cmake pkg-config git ninja-build dpkg-dev file lintian \
libcjson-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libopenal1 libopenal-dev libsfml-dev zlib1g-dev \
libx11-dev libxrandr-dev libudev-dev libpipewire-0.3-dev libpulse-dev libasound2-dev \
g++-aarch64-linux-gnu libgtest-dev libpng-dev"
# The machine's Debian archive for bookworm with its updates and security suites (the library
# script's source lines, as binary ones).
ROOT_SOURCES=$("$checkout/scripts/libraries.sh" sources | awk '/:$/ { keep = ($0 == "bookworm:"); next } keep' |
    sed 's/^deb-src /deb /' | tr '\n' '|' | sed 's/|$//')
[ -n "$ROOT_SOURCES" ] || { say "no Debian apt sources found in /etc/apt"; exit 1; }
ROOT_ENTRY=bookworm-build
export ROOT_PACKAGES ROOT_INSTALL ROOT_SOURCES ROOT_ENTRY

roots_trap
root=$(make_root bookworm) || { say "the build root could not be made (above)"; exit 1; }
copy_root "$root"
R=$COPY
mount_system "$R"
case "${XDG_CACHE_HOME:-}" in
    /*) cache="$XDG_CACHE_HOME/vantrosk" ;;
    *) cache="$HOME/.cache/vantrosk" ;;
esac
mkdir -p "$cache"
sysroots=""
case "${VANTROSK_SYSROOTS_CACHE:-}" in
    /*) sysroots=$VANTROSK_SYSROOTS_CACHE; mkdir -p "$sysroots" ;;
esac
# The checkout and the caches where the machine has them (roots_mount takes them down on exit).
for folder in "$checkout" "$cache" ${sysroots:+"$sysroots"}; do
    mkdir -p "$R$folder"
    roots_mount "$R$folder" --bind "$folder" || { say "binding $folder into the build root failed"; exit 1; }
done
say "running $* in the Debian 12 build root"
status=0
env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME="$HOME" LANG=C.UTF-8 \
    XDG_CACHE_HOME="${cache%/vantrosk}" DEBIAN_FRONTEND=noninteractive VANTROSK_BUILD_ROOT=inside \
    ${sysroots:+"VANTROSK_SYSROOTS_CACHE=$sysroots"} ${TMPDIR:+"TMPDIR=$TMPDIR"} \
    ${SOURCE_DATE_EPOCH:+"SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"} \
    "$CHROOT" "$R" sh -c 'cd "$1" && shift && exec "$@"' sh "$checkout" "$@" || status=$?
exit "$status"
