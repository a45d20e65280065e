#!/bin/sh
# A source build on a machine whose SFML is 3: in a throwaway copy of the testing root with its
# SFML development package and the player's build packages (scripts/setup.sh) installed, a clone
# of the last commit runs scripts/play.sh. It must build with the project's own SFML 2.5.1 and
# start the game, which, with no display, exits 1 with its one no-display line: that proves the
# build and the link. The root with its packages is cached (keyed on scripts/setup.sh), and so are
# the project's libraries, in a library cache of the root's own (the caller's is only copied from).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$here/lib.sh"
roots_trap
suite=testing
step() { echo "roots sfml3: $*"; }
fail() { echo "FAIL: sfml3: $*" >&2; exit 1; }
log=$(mktemp -d /tmp/vantrosk-sfml3.XXXXXX)
ROOTS_EXTRA='rm -rf "$log"'
noDisplay="Vantrosk could not open a display: set DISPLAY to a running X display (for example DISPLAY=:0)."

# build_root: the cached testing root with libsfml-dev and what scripts/setup.sh installs; made
# in a temporary folder and renamed when complete, like the clean roots.
build_root() {
    base=$(make_root "$suite")
    target="$ROOTS_CACHE/$suite-sfml3"
    recipe="$(cat "$base/.vantrosk-root"); libsfml-dev; setup.sh $(sha256sum <"$repo/scripts/setup.sh" | cut -c1-16)"
    roots_lock "$suite-sfml3"
    if [ -f "$target/.vantrosk-root" ] && [ "$(cat "$target/.vantrosk-root")" = "$recipe" ]; then
        echo "$target"
        return 0
    fi
    for stale in "$ROOTS_CACHE/.$suite-sfml3.making."*; do
        remove_tree "$stale" || roots_die "$suite-sfml3 root: a failed run's $stale cannot be removed"
    done
    temp="$ROOTS_CACHE/.$suite-sfml3.making.$$"
    roots_say "making the $suite root with SFML 3 and the build packages"
    cp -a "$base" "$temp" || roots_die "$suite-sfml3 root: copying the $suite root failed"
    cp "$repo/scripts/setup.sh" "$temp/tmp/setup.sh"
    if ! with_mounts "$temp" sh -c 'apt-get -q -o DPkg::Lock::Timeout=900 update &&
            apt-get -y -q -o DPkg::Lock::Timeout=900 install --no-install-recommends libsfml-dev &&
            sh /tmp/setup.sh && apt-get clean' >"$ROOTS_CACHE/$suite-sfml3.log" 2>&1; then
        tail -n 20 "$ROOTS_CACHE/$suite-sfml3.log" >&2
        remove_tree "$temp"
        roots_die "$suite-sfml3 root: installing libsfml-dev and the build packages failed (log: $ROOTS_CACHE/$suite-sfml3.log)"
    fi
    rm -f "$temp/tmp/setup.sh"
    echo "$recipe" | tee "$temp/.vantrosk-root" >/dev/null
    remove_tree "$target" || roots_die "$suite-sfml3 root: the old $target cannot be removed"
    mv "$temp" "$target"
    echo "$target"
}

image=$(build_root)
copy_root "$image"
R=$COPY
mount_system "$R"
sfml=$(in_root "$R" dpkg-query -W -f='${Version}' libsfml-dev)
case "$sfml" in
    3.*) step "libsfml-dev $sfml in the root" ;;
    *) fail "the $suite root's libsfml-dev is $sfml, not SFML 3" ;;
esac

# A library cache of the root's own beside the roots (root's, like them), so that the project's
# libraries are built once per compiler; its package lists and sources are copied from the
# caller's library cache, which is only read (root-owned entries there would stop the caller's
# own runs of scripts/libraries.sh).
libraries="${ROOTS_CACHE%/roots}/libraries"
own="$ROOTS_CACHE/$suite-sfml3-libraries"
mkdir -p "$own/sources"
[ -d "$own/apt" ] || [ ! -d "$libraries/apt" ] || cp -a "$libraries/apt" "$own/apt" ||
    fail "copying the package lists of $libraries failed"
for source in "$libraries/sources/"*; do
    [ -d "$source" ] && [ ! -e "$own/sources/${source##*/}" ] || continue
    cp -a "$source" "$own/sources/.copy" && mv "$own/sources/.copy" "$own/sources/${source##*/}" ||
        fail "copying $source failed"
done
mkdir -p "$R/root/.cache/vantrosk/libraries"
roots_mount "$R/root/.cache/vantrosk/libraries" --bind "$own" || fail "binding the root's library cache failed"

# A clone of the last commit, as a newcomer would have it.
git clone -q --no-hardlinks "$repo" "$R/src/vantrosk" || fail "git clone failed"
git -C "$R/src/vantrosk" -c advice.detachedHead=false checkout -q "$(git -C "$repo" rev-parse HEAD)"
# In a session of its own, so that a signal to this script ends the whole build (by its group id)
# before the cleanup unmounts; waited for in the background, so that the signal is seen at once.
setsid sh -c 'here=$1; . "$here/lib.sh"; shift; in_root "$@"' sh "$here" "$R" sh -c 'cd /src/vantrosk && exec scripts/play.sh' \
    >"$log/stdout.txt" 2>"$log/stderr.txt" &
player=$!
ROOTS_EXTRA='kill -- "-$player" 2>/dev/null || true; rm -rf "$log"'
status=0
wait "$player" || status=$?
if [ "$status" -ne 1 ] || [ "$(tail -n 1 "$log/stderr.txt")" != "$noDisplay" ]; then
    tail -n 40 "$log/stdout.txt"
    tail -n 40 "$log/stderr.txt"
    fail "scripts/play.sh exited with $status and not with the game's no-display line"
fi
if grep -q "CMake Error" "$log/stdout.txt" "$log/stderr.txt"; then
    fail "the build reported a CMake error"
fi
said=$(grep -h -m1 "own SFML" "$log/stdout.txt" "$log/stderr.txt" | head -n1 || true)
step "the build said: ${said:-(nothing on its own SFML)}"
[ "$(cat "$R/src/vantrosk/build/play/log.txt")" = "Init SFML: Error!" ] ||
    fail "the game's log is not the failed Init line"
in_root "$R" ldd /src/vantrosk/build/vantrosk >"$log/ldd.txt" 2>&1 || fail "ldd failed on the built game"
if grep -qiE 'libsfml|not found' "$log/ldd.txt"; then
    cat "$log/ldd.txt"
    fail "the built game links a system SFML or misses a library"
fi
# The prefix the build used is in the root's library cache, not in the caller's.
prefix=$(sed -n 's|^SFML_DIR:PATH=\(.*\)/lib/cmake/SFML$|\1|p' "$R/src/vantrosk/build/CMakeCache.txt")
[ -n "$prefix" ] && [ -f "$own/${prefix##*/}/.complete" ] || fail "the build's prefix '$prefix' is not in $own"
[ ! -e "$libraries/${prefix##*/}" ] || fail "the root's build wrote ${prefix##*/} into the caller's cache $libraries"
step "scripts/play.sh built the game with the project's own SFML and it started (exit 1, no display)"
echo "roots sfml3: OK"
