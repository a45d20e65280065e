#!/bin/sh
# The clean-root helpers' removals never reach a file through a mount: a folder with a real
# folder bound below it (as a killed run leaves the host's X socket folder bound in a root), in
# a cache path with a space, a tab or a backslash in it (which /proc/self/mounts escapes), is
# either unmounted and then removed, or, when the unmount fails or leaves the mount in place,
# left whole and named; the bound folder's file survives every case. A relative cache folder is
# refused. Needs root (mounts); as another user it is skipped (77).
set -eu
[ "$(id -u)" -eq 0 ] || { echo "removal: skipped, mounts need root"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
# Everything on a tmpfs of its own, so the binds are within one file system (which rm's
# --one-file-system does not see) and the test's own cleanup takes every mount down at once.
work=$(realpath "$(mktemp -d /tmp/vantrosk-removal.XXXXXX)")
mount -t tmpfs tmpfs "$work"
trap 'umount -R -l "$work" && rmdir "$work"' EXIT
status=0
fail() { printf 'FAIL: removal: %s\n' "$*" >&2; status=1; }
tab=$(printf '\t')

# umount replacements on PATH: one that fails, one that says it did and does nothing.
mkdir -p "$work/failing" "$work/lying"
printf '#!/bin/sh\necho "umount: $*: target is busy" >&2\nexit 32\n' >"$work/failing/umount"
printf '#!/bin/sh\nexit 0\n' >"$work/lying/umount"
chmod +x "$work/failing/umount" "$work/lying/umount"

# bound NAME STALE: the folder $work/NAME/STALE with a real folder holding a file bound at
# tmp/.X11-unix below it.
bound() {
    mkdir -p "$work/$1/$2/tmp/.X11-unix" "$work/$1/host"
    echo kept >"$work/$1/host/X0"
    mount --bind "$work/$1/host" "$work/$1/$2/tmp/.X11-unix"
}
survived() { [ "$(cat "$work/$1/host/X0" 2>/dev/null)" = kept ]; }

# removal_case NAME UMOUNT-FOLDER EXPECTED: remove_tree on the stale folder, with umount from
# UMOUNT-FOLDER ("" for the real one); EXPECTED: removed or kept.
removal_case() {
    name=$1 path=$2 expected=$3
    stale="$work/$name/cache/stale"
    bound "$name" cache/stale
    result=removed
    PATH="${path:+$path:}$PATH" XDG_CACHE_HOME="$work/$name/cache" sh -c \
        'here=$1; . "$here/lib.sh"; remove_tree "$2"' sh "$here" "$stale" >/dev/null 2>"$work/err" || result=kept
    if ! survived "$name"; then
        fail "$name: the bound folder's file was removed"
    elif [ "$result" != "$expected" ]; then
        fail "$name: $result, expected $expected: $(cat "$work/err")"
    elif [ "$expected" = kept ] && { [ ! -d "$stale" ] || ! grep -qF "left in place" "$work/err"; }; then
        fail "$name: the folder is not left in place and named: $(cat "$work/err")"
    elif [ "$expected" = removed ] && { [ -e "$stale" ] || findmnt -M "$stale/tmp/.X11-unix" >/dev/null; }; then
        fail "$name: the folder or its mount is still there"
    else
        printf 'ok: %s: %s, the bound file kept\n' "$name" "$expected"
    fi
}
removal_case "unmounted, with space" "" removed
removal_case "unmounted, with${tab}tab" "" removed
removal_case 'unmounted, with\backslash' "" removed
removal_case "unmount fails, with space" "$work/failing" kept
removal_case "unmount leaves the mount, with space" "$work/lying" kept

# make_root with a failed run's folder it cannot clear: it stops, naming it, before anything else.
bound "make root" cache/vantrosk/roots/.no-such-release.making.1
if PATH="$work/failing:$PATH" XDG_CACHE_HOME="$work/make root/cache" sh -c \
    'here=$1; . "$here/lib.sh"; make_root no-such-release' sh "$here" >/dev/null 2>"$work/err"; then
    fail "make root: a root was made past a stale folder that could not be cleared"
elif ! grep -q "a failed run's .*no-such-release.making.1 cannot be removed" "$work/err"; then
    fail "make root: the stale folder is not named: $(cat "$work/err")"
elif ! survived "make root"; then
    fail "make root: the bound folder's file was removed"
else
    echo "ok: make root: stops at a stale folder it cannot clear, the bound file kept"
fi

# roots_cleanup of a copy whose recorded mount cannot be taken down: the copy stays.
bound cleanup copy
if ! PATH="$work/failing:$PATH" sh -c 'here=$1; . "$here/lib.sh"
        ROOTS_MOUNTS="$2/tmp/.X11-unix"; ROOTS_COPIES="$2"; roots_cleanup' sh "$here" "$work/cleanup/copy" \
    >/dev/null 2>"$work/err"; then
    fail "cleanup: failed: $(cat "$work/err")"
elif ! survived cleanup || [ ! -d "$work/cleanup/copy" ]; then
    fail "cleanup: the copy or the bound file was removed"
elif ! grep -q "could not unmount" "$work/err"; then
    fail "cleanup: the failed unmount is not said: $(cat "$work/err")"
else
    echo "ok: cleanup: a copy whose mount stays is left, the bound file kept"
fi

# A relative cache folder: refused without HOME, passed over for HOME's with it.
if (cd "$work" && env -u HOME XDG_CACHE_HOME=relative sh -c 'here=$1; . "$here/lib.sh"; echo "$ROOTS_CACHE"' sh "$here" \
    >"$work/out" 2>"$work/err"); then
    fail "relative: a relative cache folder was taken: $(cat "$work/out")"
elif ! grep -q "neither XDG_CACHE_HOME nor HOME is an absolute path" "$work/err"; then
    fail "relative: no reason given: $(cat "$work/err")"
else
    echo "ok: relative: refused"
fi
got=$(cd "$work" && HOME="$work/home" XDG_CACHE_HOME=relative sh -c 'here=$1; . "$here/lib.sh"; echo "$ROOTS_CACHE"' sh "$here")
[ "$got" = "$work/home/.cache/vantrosk/roots" ] || fail "relative: with HOME, the cache is $got"
[ "$status" -ne 0 ] || echo "removal: OK"
exit $status
