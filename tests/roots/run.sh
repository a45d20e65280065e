#!/bin/sh
# Runs the clean-root tests: the player's cases (cases.sh) in Debian 12, 13 and testing side by
# side, the 64-bit ARM packages in an arm64 Debian 12 root under qemu-user (arm64.sh), the game
# and its Release suite on SFML 3 beside the game on the project's own SFML 2.5.1 (sfml3.sh), the
# source build on a system without SFML (no_sfml.sh) and the launcher's refusals on Debian 11 and
# on 12 without libgl1 (refusals.sh), each with its log in build/roots/.
#   tests/roots/run.sh [TARBALL DEB NATIVE-GAME]
# Defaults: the packages of scripts/package.sh in out/ and the native game of build/. The 64-bit
# ARM packages are those beside TARBALL and DEB (-linux-aarch64.tar.gz, _arm64.deb).
# The roots are made first, one debootstrap per release at once, and cached.
set -eu
# Roots, mounts and chroot need root; the game's process is then root's too, and only root can
# watch it, so the whole run goes through sudo, with the caller's cache.
if [ "$(id -u)" -ne 0 ]; then
    exec sudo env "HOME=$HOME" "XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache}" "PATH=$PATH" sh "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
. "$here/lib.sh"
if [ $# -eq 3 ]; then
    tarball=$1 deb=$2 game=$3
elif [ $# -eq 0 ]; then
    tarball=$(ls out/vantrosk-*-linux-x86_64.tar.gz 2>/dev/null | head -n1)
    deb=$(ls out/vantrosk_*_amd64.deb 2>/dev/null | head -n1)
    game=build/vantrosk
else
    echo "usage: $0 [TARBALL DEB NATIVE-GAME]" >&2
    exit 2
fi
[ -n "$tarball" ] && [ -n "$deb" ] || roots_die "no packages in out/ (scripts/package.sh makes them)"
armTarball="${tarball%-linux-x86_64.tar.gz}-linux-aarch64.tar.gz"
armDeb="${deb%_amd64.deb}_arm64.deb"
[ -f "$armTarball" ] && [ -f "$armDeb" ] || roots_die "no 64-bit ARM packages beside $tarball and $deb"
[ -x "$game" ] || roots_die "no native game at $game"
suites="bookworm trixie testing"
logs=build/roots
mkdir -p "$logs"

pids=""
# bullseye: the launcher's refusal of a C library older than the game's (refusals.sh).
for suite in $suites bullseye; do
    make_root "$suite" >/dev/null 2>"$logs/root-$suite.log" &
    pids="$pids $!"
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
if [ "$status" -ne 0 ]; then
    cat "$logs"/root-*.log >&2
    roots_die "a clean root could not be made"
fi

sh "$here/faults.sh" "$ROOTS_CACHE/bookworm" >"$logs/faults.log" 2>&1 || { cat "$logs/faults.log"; exit 1; }
cat "$logs/faults.log"

# Each case in its own process, with its own X server and root copy; a signal reaches them all.
pids=""
trap 'for p in $pids; do kill "$p" 2>/dev/null || true; done' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
for suite in $suites; do
    sh "$here/cases.sh" "$suite" "$tarball" "$deb" "$game" >"$logs/$suite.log" 2>&1 &
    pids="$pids $!"
done
sh "$here/arm64.sh" "$armTarball" "$armDeb" "$game" >"$logs/arm64.log" 2>&1 &
pids="$pids $!"
sh "$here/sfml3.sh" >"$logs/sfml3.log" 2>&1 &
pids="$pids $!"
sh "$here/no_sfml.sh" >"$logs/no_sfml.log" 2>&1 &
pids="$pids $!"
sh "$here/refusals.sh" "$tarball" >"$logs/refusals.log" 2>&1 &
pids="$pids $!"
failed=""
set -- $suites arm64 sfml3 no_sfml refusals
for pid in $pids; do
    if wait "$pid" && grep -q '^roots [a-z0-9 -]*: OK$' "$logs/$1.log"; then
        grep '^roots' "$logs/$1.log"
    else
        cat "$logs/$1.log"
        failed="$failed $1"
    fi
    shift
done
pids=""
[ -z "$failed" ] || roots_die "failed:$failed (logs in $logs)"
echo "roots: the packages pass in $suites and the 64-bit ARM ones in bookworm arm64 under qemu-user; the game and its suite pass on SFML 3, the same as on SFML 2.5.1; the source build passes without SFML"
