#!/bin/sh
# A source build on a machine without any SFML: a throwaway copy of the SFML 3 testing root
# (sfml3_root.sh) with every SFML package removed and held away from apt. A build that asks for
# the system's SFML (-DVANTROSK_OWN_LIBRARIES=OFF) must stop with the error that says what to
# install; scripts/play.sh in a clone of the last commit must then build the game with the
# project's own SFML 2.5.1 and start it, which, with no display, exits 1 with its one no-display
# line: that proves the build and the link. The machine's library cache is bound into the root.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$here/lib.sh"
. "$here/sfml3_root.sh"
roots_trap
step() { echo "roots no-sfml: $*"; }
fail() {
    echo "FAIL: no-sfml: $*" >&2
    exit 1
}
log=$(mktemp -d /tmp/vantrosk-no-sfml.XXXXXX)
ROOTS_EXTRA='rm -rf "$log"'
noDisplay="Vantrosk could not open a display: set DISPLAY to a running X display (for example DISPLAY=:0)."

image=$( (sfml3_root))
copy_root "$image"
R=$COPY
mount_system "$R"
# No SFML, and none that scripts/setup.sh could install.
printf 'Package: libsfml*\nPin: release *\nPin-Priority: -1\n' | tee "$R/etc/apt/preferences.d/no-sfml" >/dev/null
in_root "$R" sh -c "apt-get -y -q purge 'libsfml*'" >"$log/purge.txt" 2>&1 ||
    { tail -n 20 "$log/purge.txt"; fail "removing SFML from the root failed"; }
left=$(in_root "$R" dpkg-query -W -f='${Package} ${Status}\n' 'libsfml*' 2>/dev/null | grep ' installed$' || true)
[ -z "$left" ] || fail "SFML packages are left in the root: $left"
candidate=$(in_root "$R" apt-cache policy libsfml-dev | sed -n 's/^ *Candidate: //p')
[ -z "$candidate" ] || [ "$candidate" = "(none)" ] || fail "apt still offers libsfml-dev $candidate"
step "no SFML in the root, and none apt would install"

bind_library_cache "$R"
git clone -q --no-hardlinks "$repo" "$R/src/vantrosk" || fail "git clone failed"
git -C "$R/src/vantrosk" -c advice.detachedHead=false checkout -q "$(git -C "$repo" rev-parse HEAD)"

# Asked for the system's SFML, configure refuses instead of building the project's own.
status=0
in_root "$R" sh -c 'cd /src/vantrosk && cmake -S . -B build-system -DVANTROSK_OWN_LIBRARIES=OFF' >"$log/off.txt" 2>&1 ||
    status=$?
[ "$status" -ne 0 ] || fail "configure with -DVANTROSK_OWN_LIBRARIES=OFF succeeded without any SFML"
grep -q "VANTROSK_OWN_LIBRARIES=OFF asks for the system's SFML" "$log/off.txt" || {
    tail -n 20 "$log/off.txt"
    fail "configure with -DVANTROSK_OWN_LIBRARIES=OFF failed without saying why"
}
grep -q "scripts/libraries.sh" "$log/off.txt" && fail "configure with -DVANTROSK_OWN_LIBRARIES=OFF ran the library script"
step "-DVANTROSK_OWN_LIBRARIES=OFF stops with: $(grep -m1 -o "VANTROSK_OWN_LIBRARIES=OFF asks for the system's SFML[^.]*" "$log/off.txt")"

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
grep -q "No SFML 3, 2.6 or 2.5 on this system" "$log/stdout.txt" ||
    fail "the build did not say that it uses the project's own SFML"
[ "$(cat "$R/src/vantrosk/build/play/log.txt")" = "Init SFML: Error!" ] ||
    fail "the game's log is not the failed Init line"
in_root "$R" ldd /src/vantrosk/build/vantrosk >"$log/ldd.txt" 2>&1 || fail "ldd failed on the built game"
if grep -qiE 'libsfml|not found' "$log/ldd.txt"; then
    cat "$log/ldd.txt"
    fail "the built game links a system SFML or misses a library"
fi
step "scripts/play.sh built the game with the project's own SFML 2.5.1 and it started (exit 1, no display)"
echo "roots no-sfml: OK"
