#!/bin/sh
# The clean roots' own faults: the archive address read from each form of apt sources, Debian's
# archive only; a root that cannot be made fails naming its step and leaves no cache entry (and
# a killed run's bind mount is taken down, not emptied); a chroot run that fails,
# or gets a signal, unmounts what it mounted and removes its copy.
#   faults.sh ROOT   (ROOT: a made clean root, copied for the mount cases)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
base=$1
work=$(realpath "$(mktemp -d /tmp/vantrosk-roots-faults.XXXXXX)")
trap 'remove_tree "$work"' EXIT
fail() { echo "FAIL: roots faults: $*" >&2; exit 1; }

# Archive addresses: each case is a sources fixture and the "URI KEYRING" it must give; only
# Debian's archive counts (its keyring, or "Origin: Debian" in the Release file in the lists).
key=/usr/share/keyrings/debian-archive-keyring.gpg
echo "a vendor's key" >"$work/vendor.gpg"
sources_case() {
    rm -rf "$work/apt" "$work/lists"
    mkdir -p "$work/apt/sources.list.d" "$work/lists"
    printf '%b' "$2" >"$work/apt/$1"
    printf 'Origin: Debian\n' >"$work/lists/on.example_debian_dists_trixie_InRelease"
    printf 'Origin: Vendor\n' >"$work/lists/vendor.example_apt_dists_bookworm_InRelease"
    got=$(archive_source "$work/apt" "$work/lists")
    [ "$got" = "$3" ] || fail "sources $1: got '$got', expected '$3'"
}
sources_case sources.list.d/debian.sources \
    "Types: deb\nURIs: http://security.example/debian-security\nSuites: bookworm-security\nComponents: main\nSigned-By: $key\n\nTypes: deb\nURIs: http://archive.example/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: $key\n" \
    "http://archive.example/debian $key"
sources_case sources.list.d/debian.sources \
    'Types: deb\nURIs: http://off.example/debian\nSuites: trixie\nEnabled: no\n\nTypes: deb-src deb\nURIs: http://on.example/debian\nSuites: trixie\n' \
    'http://on.example/debian '
sources_case sources.list.d/src.sources 'Types: deb-src\nURIs: http://src.example/debian\nSuites: trixie\n' ''
sources_case sources.list \
    "# deb http://commented.example/debian bookworm main\ndeb [signed-by=$key] http://security.example/debian-security bookworm-security main\ndeb [arch=amd64 signed-by=$key] http://one.example/debian bookworm main\n" \
    "http://one.example/debian $key"
sources_case sources.list.d/plain.list "deb-src http://src.example/debian bookworm main\ndeb [signed-by=$key] http://plain.example/debian bookworm main\n" \
    "http://plain.example/debian $key"
# Vendors' entries first, with Debian suite names: never handed to debootstrap as the mirror.
sources_case sources.list.d/a-vendor.list \
    "deb [signed-by=$work/vendor.gpg] http://browser.example/deb/ stable main\ndeb http://vendor.example/apt bookworm stable\ndeb [signed-by=$key] http://archive.example/debian bookworm main\n" \
    "http://archive.example/debian $key"
echo "roots faults: archive addresses from deb822 and one-line sources, Debian's archive only"

# A root that cannot be made: the step is named and nothing is left in the cache, not even what
# an earlier, killed run left half-made with a bind of a real folder inside, in a cache folder
# whose name holds a space; the bound folder keeps its file.
stale="$work/cache home/vantrosk/roots/.no-such-release.making.1"
mkdir -p "$stale/tmp/.X11-unix" "$work/host x11"
echo "kept" >"$work/host x11/X0"
mount --bind "$work/host x11" "$stale/tmp/.X11-unix" || fail "binding a folder failed"
status=0
XDG_CACHE_HOME="$work/cache home" sh -c 'here=$1; . "$here/lib.sh"; make_root no-such-release' sh "$here" \
    >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" -ne 0 ] || fail "a root of a release that does not exist was made"
grep -q "no-such-release root: debootstrap failed" "$work/err.txt" || { cat "$work/err.txt"; fail "the failed step is not named"; }
left=$(ls -A "$work/cache home/vantrosk/roots" | grep -vE '\.(log|lock)$' || true)
[ -z "$left" ] || fail "a failed root left '$left' in the cache"
[ -z "$(mounts_below "$work/cache home")" ] || fail "the stale folder's mount is still there"
[ "$(cat "$work/host x11/X0")" = kept ] || fail "removing the stale folder reached a file outside it"
echo "roots faults: a root that cannot be made names debootstrap and leaves no entry or stale folder"

# A failed chroot run, then one ended by a signal: mounts gone, copy removed.
for how in failure signal; do
    rm -f "$work/copy"
    sh -c 'here=$1; . "$here/lib.sh"; roots_trap; copy_root "$2"; mount_system "$COPY"; echo "$COPY" >"$3"
        if [ "$4" = failure ]; then in_root "$COPY" sh -c "exit 3"; fi
        sleep 600 & ROOTS_EXTRA="kill $!"; wait $!' sh "$here" "$base" "$work/copy" "$how" >"$work/out.txt" 2>&1 &
    run=$!
    for _ in $(seq 1 600); do [ -s "$work/copy" ] || [ ! -d "/proc/$run" ] && break; sleep 0.1; done
    [ -s "$work/copy" ] || { cat "$work/out.txt"; fail "$how: the copy was not made"; }
    copy=$(cat "$work/copy")
    if [ "$how" = signal ]; then
        [ -n "$(mounts_below "$copy/dev/pts")" ] || fail "signal: /dev/pts is not mounted in the running copy"
        kill -TERM "$run"
    fi
    status=0
    wait "$run" || status=$?
    case "$how:$status" in
        failure:3 | signal:143) ;;
        *) cat "$work/out.txt"; fail "$how: exit status $status" ;;
    esac
    [ -z "$(mounts_below "${copy%/root}")" ] || fail "$how: mounts left under ${copy%/root}: $(mounts_below "${copy%/root}")"
    [ ! -e "${copy%/root}" ] || fail "$how: the copy ${copy%/root} was not removed"
done
echo "roots faults: a failed or signalled chroot run unmounts and removes its copy"
