#!/bin/sh
# Makes the Debian 12 sysroot a cross build links against and prints its folder:
#   scripts/sysroot.sh arm64 [--update]
# It holds the C library's and the -dev packages' files the self-contained game and its libraries
# build on (X11, Xrandr, udev, GL, zlib, and the PipeWire, PulseAudio and ALSA headers of OpenAL
# Soft's outputs) with all they depend on, for the foreign architecture: apt resolves and fetches
# them against private lists derived from the machine's own apt sources (suites pinned to
# bookworm, checked against the signed index), and dpkg-deb unpacks them; nothing runs them, so
# no emulator is needed. Absolute links are made relative, so that they resolve inside the
# sysroot (an absolute libz.so would point at the host's and leave zlib to a silent static link).
#
# Cache: ${XDG_CACHE_HOME:-~/.cache}/vantrosk/sysroots/bookworm-ARCH-KEY (VANTROSK_SYSROOTS_CACHE,
# an absolute path, names another folder), keyed on this script and the exact package files; a
# second run does nothing. Its path must not hold a space: pkg-config passes the sysroot's paths
# on split at spaces. Made in a temporary folder and renamed
# when complete, so a failed run leaves no half-made sysroot. --update refreshes the indexes.
set -eu
cd "$(dirname "$0")/.."
arch=${1:-}
update=""
[ "${2:-}" = --update ] && update=yes
case "$arch" in
    arm64) triplet=aarch64-linux-gnu ;;
    *) echo "usage: scripts/sysroot.sh arm64 [--update]" >&2; exit 2 ;;
esac
release=bookworm
packages="libc6-dev libx11-dev libxrandr-dev libudev-dev libgl-dev zlib1g-dev libpipewire-0.3-dev libpulse-dev \
libasound2-dev"

say() { echo "sysroot ($arch): $*" >&2; }
die() { say "$*"; exit 1; }

case "${VANTROSK_SYSROOTS_CACHE:-}:${XDG_CACHE_HOME:-}" in
    /*) cache=${VANTROSK_SYSROOTS_CACHE} ;;
    *:/*) cache="$XDG_CACHE_HOME/vantrosk/sysroots" ;;
    *)
        case "${HOME:-}" in
            /*) cache="$HOME/.cache/vantrosk/sysroots" ;;
            *) die "no cache folder: neither XDG_CACHE_HOME nor HOME is an absolute path" ;;
        esac
        ;;
esac
case "$cache" in
    *" "*) die "the cache folder $cache holds a space, which pkg-config cannot pass on: set VANTROSK_SYSROOTS_CACHE to a folder without one" ;;
esac
command -v dpkg-deb >/dev/null || die "dpkg-deb is missing"
mkdir -p "$cache"
exec 9>"$cache/lock-$arch"
flock 9

# apt for the foreign architecture only, with private lists, an empty package status (so that
# every dependency is fetched) and none of the host's preferences.
dir="$cache/apt-$arch"
apt_for() {
    apt-get -q -o APT::Architecture="$arch" -o APT::Architectures="$arch" \
        -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/parts" \
        -o Dir::Etc::Preferences="$dir/preferences" -o Dir::Etc::PreferencesParts="$dir/parts" \
        -o Dir::State::Lists="$dir/lists" -o Dir::State::status="$dir/status" -o Dir::Cache="$dir/cache" \
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)" "$@"
}
if [ -n "$update" ] || [ ! -f "$dir/updated" ]; then
    mkdir -p "$dir/parts" "$dir/lists/partial" "$dir/cache/archives/partial"
    : >"$dir/status"
    # The library script's source lines for the release, as binary lines of this architecture.
    scripts/libraries.sh sources | awk -v rel="$release:" '/:$/ { keep = ($0 == rel); next } keep' |
        sed -e "s/^deb-src \[/deb [arch=$arch /" -e "s/^deb-src \([^[]\)/deb [arch=$arch] \1/" >"$dir/sources.list"
    [ -s "$dir/sources.list" ] || die "no Debian apt sources found in /etc/apt"
    rm -f "$dir/updated"
    say "package index for $release $arch"
    apt_for update >&2 || die "fetching the $release $arch package index (apt-get update) failed"
    touch "$dir/updated"
fi

# The exact files apt would fetch: they, with this script, make the key. (Listed against an empty
# archive folder: apt leaves out the files it has already fetched.)
mkdir -p "$dir/none/partial"
# shellcheck disable=SC2086
apt_for -o Dir::Cache::Archives="$dir/none" install -y --no-install-recommends --print-uris -qq $packages >"$dir/uris" ||
    die "resolving $packages for $arch failed"
grep -q "^'" "$dir/uris" || die "apt listed no package files for $arch"
key=$( (cat "$0"; grep "^'" "$dir/uris" | awk '{print $2, $4}' | sort) | sha256sum | cut -c1-16)
target="$cache/$release-$arch-$key"
if [ -f "$target/.complete" ]; then
    say "up to date ($target)"
    echo "$target"
    exit 0
fi

say "making $target"
started=$(date +%s)
# A killed run's temporary folders go first (under the lock, none is in use), each only when it
# carries this script's mark: anything else of that name is left, and stops the run.
for stale in "$cache/.making-$arch-"*; do
    [ -e "$stale" ] || [ -L "$stale" ] || continue
    [ ! -L "$stale" ] && [ -f "$stale/.made-by-sysroot" ] || die "$stale was not made by this script: remove it yourself to go on"
    rm -rf -- "$stale"
done
temp="$cache/.making-$arch-$$"
mkdir "$temp" || die "cannot make $temp"
: >"$temp/.made-by-sysroot"
trap 'rm -rf -- "$temp"' EXIT
trap 'exit 1' INT TERM HUP
# shellcheck disable=SC2086
apt_for install -y --no-install-recommends --download-only $packages >"$dir/fetch.log" 2>&1 ||
    { tail -n 20 "$dir/fetch.log" >&2; die "fetching the $arch packages failed"; }
grep "^'" "$dir/uris" | while read -r _ file _ _; do
    dpkg-deb -x "$dir/cache/archives/$file" "$temp" || die "unpacking $file failed"
    echo "$file"
done >"$temp/.packages" || die "unpacking the $arch packages failed"
# Absolute links point into the sysroot instead, relative to where they are.
find "$temp" -type l | while IFS= read -r link; do
    to=$(readlink "$link")
    case "$to" in
        /*) ln -sfn "$(realpath -s -m --relative-to="$(dirname "$link")" "$temp$to")" "$link" ;;
    esac
done
[ -f "$temp/usr/include/$triplet/bits/libc-header-start.h" ] || die "the $arch C library headers are missing"
[ -e "$temp/usr/lib/$triplet/libz.so" ] || die "libz.so does not resolve in the sysroot"
echo "$release $arch $key" >"$temp/.complete"
mv "$temp" "$target"
trap - EXIT
say "done in $(($(date +%s) - started)) s"
echo "$target"
