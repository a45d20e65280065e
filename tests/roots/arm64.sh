#!/bin/sh
# The 64-bit ARM packages on this machine: the tarball's game and OpenAL Soft checked for their
# machine, page alignment, glibc floor and links (tests/package/linked_libraries.sh), the arm64
# sysroot's cache faults (tests/package/sysroot_cache.sh), the emulation's faults, then the
# player's cases of cases.sh in a clean arm64 Debian 12 root, its programs run under qemu-user
# (tests/roots/emulation.sh) against this machine's Xvfb with Mesa's software renderer. binfmt_misc
# is mounted and qemu-aarch64 enabled only for the run, when they are not already, and left as
# they were found on every exit.
#   tests/roots/arm64.sh TARBALL DEB NATIVE-GAME
set -eu
# Roots, mounts, chroot and binfmt_misc need root (as for tests/roots/run.sh).
if [ "$(id -u)" -ne 0 ]; then
    exec sudo env "HOME=$HOME" "XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache}" "PATH=$PATH" sh "$0" "$@"
fi
[ $# -eq 3 ] || { echo "usage: $0 TARBALL DEB NATIVE-GAME" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
. "$here/lib.sh"
. "$here/emulation.sh"
tarball=$(readlink -f -- "$1")
deb=$(readlink -f -- "$2")
game=$(readlink -f -- "$3")
for file in "$tarball" "$deb" "$game"; do
    [ -f "$file" ] || roots_die "arm64: $file is missing"
done

work=$(mktemp -d /tmp/vantrosk-arm64.XXXXXX)
cases=""
found=$(binfmt_state)
# On every exit: the cases stopped, the emulation undone, and binfmt_misc checked to be as found.
finish() {
    status=$?
    if [ -n "$cases" ]; then kill "$cases" 2>/dev/null || true; wait "$cases" 2>/dev/null || true; fi
    emulation_off
    rm -rf "$work"
    left=$(binfmt_state)
    if [ "$left" != "$found" ]; then
        echo "emulation: binfmt_misc was '$found' before the run and is '$left' after it" >&2
        status=1
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

tar -xzf "$tarball" -C "$work" || roots_die "arm64: unpacking $tarball failed"
tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'vantrosk-*-linux-aarch64' | head -n1)
[ -n "$tree" ] || roots_die "arm64: $tarball holds no vantrosk-*-linux-aarch64 folder"
sh tests/package/linked_libraries.sh "$tree/vantrosk" "$tree/lib/libopenal.so.1" aarch64
# The sysroot the game was built on: its cache's faults, on a copy.
sysroot=$(scripts/sysroot.sh arm64 2>"$work/sysroot.log") || { cat "$work/sysroot.log"; roots_die "arm64: no sysroot"; }
sh tests/package/sysroot_cache.sh "$sysroot"

# The emulation's faults first, with a static aarch64 program of the cross compiler.
printf 'int main(void) { return 0; }\n' >"$work/true.c"
aarch64-linux-gnu-gcc -static -o "$work/true" "$work/true.c" ||
    roots_die "arm64: the cross compiler cannot build a test program (scripts/setup.sh --test installs it)"
sh "$here/emulation_faults.sh" "$work/true"

emulation_on
(make_root bookworm arm64) >/dev/null
sh "$here/cases.sh" bookworm "$tarball" "$deb" "$game" arm64 &
cases=$!
status=0
wait "$cases" || status=$?
cases=""
exit "$status"
