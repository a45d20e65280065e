#!/bin/sh
# Builds the libraries the self-contained game links, from Debian 12's source packages:
#   scripts/libraries.sh windows|linux|aarch64 [--update | --prefix]
#   scripts/libraries.sh sources [APT_DIR [LISTS_DIR]]   prints the source lists it would use
# windows: with mingw-w64, SFML 2.5 (static), FLAC, Ogg, Vorbis, FreeType and cJSON (static),
#   OpenAL Soft as OpenAL32.dll; zlib comes from the libz-mingw-w64-dev package.
# linux: with the native compiler, the same libraries static and position-independent (the game
#   is PIE), OpenAL Soft as libopenal.so.1 with libstdc++ inside it and its PipeWire, PulseAudio,
#   ALSA, OSS and null outputs (loaded at run time); zlib, X11, Xrandr, udev and GL are the system's.
# aarch64: the linux libraries for 64-bit ARM, cross-built on the arm64 sysroot of scripts/sysroot.sh.
# Prints the prefix that holds them on standard output (progress goes to standard error); with
# --prefix it prints the prefix it would build into and builds nothing. --update refreshes the
# package indexes (otherwise fetched once).
#
# The parts, in scripts/libraries/: sources.sh (which apt entries are Debian's archive),
# fetch.sh (package indexes, checked and unpacked sources), build.sh (the libraries, in order),
# and one target-NAME.sh per target (its compiler, toolchain, flags and packages).
#
# Cache: ${XDG_CACHE_HOME:-~/.cache}/vantrosk/libraries (XDG_CACHE_HOME counts only as an absolute
# path) holds the apt lists and the checked, unpacked sources, shared by the targets, and one
# prefix per target keyed on these scripts, the target's own files, the source versions and the
# installed compilers: a second run does nothing. The script removes only folders it made itself,
# which it marks when making them.
set -eu
# The script's own files, found from its real path whatever the current folder.
script=$(readlink -f -- "$0") || script=""
if [ ! -f "$script" ]; then
    echo "libraries: cannot find this script's own file ($0)" >&2
    exit 1
fi
parts="${script%/*}/libraries"
root=$(dirname -- "${script%/*}")
target=${1:-}
aptEtc=/etc/apt
aptLists=""
mode=build
usage="usage: scripts/libraries.sh windows|linux|aarch64 [--update | --prefix] | sources [APT_DIR [LISTS_DIR]]"
case "$target" in
    sources) aptEtc=${2:-/etc/apt} aptLists=${3:-} ;;
    "" | */* | .*) echo "$usage" >&2; exit 2 ;;
    *)
        [ -f "$parts/target-$target.sh" ] || { echo "$usage" >&2; exit 2; }
        case "${2:-}" in
            "") ;;
            --update) mode=update ;;
            --prefix) mode=prefix ;;
            *) echo "$usage" >&2; exit 2 ;;
        esac
        ;;
esac
release=bookworm  # the release the libraries are built from
next=trixie       # where OpenAL Soft's tarball comes from
sources="libsfml flac libogg libvorbis freetype cjson"
jobs=$(nproc)

# The caller's compilers and build flags would change the libraries behind the cache key's back:
# each target sets its own.
unset CC CXX CPP AR RANLIB LD NM OBJCOPY OBJDUMP ASM ASMFLAGS RC RCFLAGS \
    CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
# One date for every file date and time stamp the tools write (strip stamps a Windows library
# with it): the same bytes whenever and by whomever they are built.
export SOURCE_DATE_EPOCH=0
for variable in $(env | sed -n 's/^\(CMAKE_[A-Za-z0-9_]*\)=.*/\1/p; s/^\(PKG_CONFIG_[A-Za-z0-9_]*\)=.*/\1/p'); do
    unset "$variable"
done

say() { echo "libraries ($target): $*" >&2; }
die() { say "$*"; exit 1; }

case "${XDG_CACHE_HOME:-}" in
    /*) cache="$XDG_CACHE_HOME/vantrosk/libraries" ;;
    *)
        case "${HOME:-}" in
            /*) cache="$HOME/.cache/vantrosk/libraries" ;;
            *) [ "$target" = sources ] || die "no cache folder: neither XDG_CACHE_HOME nor HOME is an absolute path" ;;
        esac
        ;;
esac

# make_own DIR: makes DIR, empty, with the mark that lets remove_own take it away later.
make_own() {
    mkdir -- "$1" && : >"$1/.made-by-libraries"
}

# remove_own DIR: removes DIR when this script made it (it carries the mark), and nothing that
# another program or a person put there; a missing DIR is fine.
remove_own() {
    [ -e "$1" ] || [ -L "$1" ] || return 0
    if [ -L "$1" ] || [ ! -f "$1/.made-by-libraries" ]; then
        say "$1 was not made by this script: remove it yourself to go on"
        return 1
    fi
    rm -rf -- "$1"
}

for part in sources fetch build; do
    # shellcheck disable=SC1090
    . "$parts/$part.sh"
done

if [ "$target" = sources ]; then
    print_sources
    exit 0
fi
# shellcheck disable=SC1090
. "$parts/target-$target.sh"

# The shared part, one run at a time: lists and sources are fetched once for all targets.
mkdir -p -- "$cache/sources"
exec 9>"$cache/lock"
flock 9
prepare_lists "$release" ""
prepare_lists "$next" plain
fetch_all
exec 9>&-

tools=$(target_tools)
# What the prefix is keyed on, one file a line: these scripts and the files the target's build reads.
keyFiles="$script
$parts/sources.sh
$parts/fetch.sh
$parts/build.sh
$parts/target-$target.sh
$root/tools/openal-dlerror.patch
$targetFiles"
key=$(cache_key)
prefix="$cache/$target-$key"
if [ "$mode" = prefix ]; then
    echo "$prefix"
    exit 0
fi

# One build per target at a time: a second waits, then finds the work done.
exec 9>"$cache/lock-$target"
flock 9
if [ -f "$prefix/.complete" ]; then
    say "up to date ($prefix)"
    echo "$prefix"
    exit 0
fi
build_all
echo "$prefix"
