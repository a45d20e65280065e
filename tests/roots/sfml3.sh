#!/bin/sh
# The game on SFML 3: in a throwaway copy of the testing root with its SFML development package
# (3.x), the build packages (scripts/setup.sh) and the test tools, a clone of the last commit is
# built against the root's SFML 3 with the whole Release suite, which then runs: its GL tests
# draw to this machine's Xvfb through the bound X socket, the end-to-end scripts start Xvfb
# servers of their own. The same clone then builds the game on the project's own SFML 2.5.1, and
# the two games, started in turn on this machine's Xvfb, must show the same splash screenshot
# byte for byte and write the same log.txt line by line (lines with timings aside). The root
# with its packages is cached (keyed on scripts/setup.sh and the package list), and so are the
# project's libraries, in a library cache of the root's own (the caller's is only copied from).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
SOURCE_DIR=$repo
GAME=/bin/false  # the games here run in the root (root_game)
export SOURCE_DIR GAME
. "$repo/tests/e2e/lib.sh"
. "$here/lib.sh"
. "$here/sfml3_root.sh"
roots_trap cleanup
suite=testing
step() { echo "roots sfml3: $*"; }
fail() {
    echo "FAIL: sfml3: $*" >&2
    exit 1
}
# in_build COMMAND: a shell line run in the clone, in a session of its own so that a signal to
# this script ends it (by its group id) before the cleanup unmounts; its output goes to
# $WORK/NAME.txt for NAME, the first argument.
in_build() {
    name=$1
    shift
    setsid sh -c 'here=$1; . "$here/lib.sh"; shift; in_root "$@"' sh "$here" "$R" sh -c "cd /src/vantrosk && $1" \
        >"$WORK/$name.txt" 2>&1 &
    builder=$!
    ROOTS_EXTRA="kill -- -$builder 2>/dev/null || true; cleanup"
    status=0
    wait "$builder" || status=$?
    ROOTS_EXTRA=cleanup
    return "$status"
}

# root_game FOLDER COMMAND: starts COMMAND in the root's FOLDER in the background, on this
# machine's Xvfb, with ALSA's null device as the sound card of both games' sound libraries.
root_game() {
    GAME_WINDOW=""
    GAME_DIR="$R$1"
    mkdir -p "$GAME_DIR"
    (exec env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" \
        ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:/src/vantrosk/tests/fixtures/alsa_null.conf" \
        ALSOFT_DRIVERS=alsa PULSE_SERVER=unix:/nonexistent/vantrosk-no-sound-server \
        "$CHROOT" "$R" sh -c "cd \"\$1\" && exec $2" sh "$1" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    GAME_PID=$!
}

# splash_log NAME: splash_and_quit, then keeps the log as $WORK/NAME.log.
splash_log() {
    splash_and_quit "$1"
    cp "$GAME_DIR/log.txt" "$WORK/$1.log"
}

# Lines that carry a time (none today) differ from run to run; everything else must not.
without_timings() { grep -vE '[0-9] ?(ms|milliseconds|s|seconds)\b' "$1" || true; }

(sfml3_root) >"$WORK/root-path"  # in a subshell: the lock on the entry ends with it
copy_root "$(cat "$WORK/root-path")"
R=$COPY
mount_system "$R"
sfml=$(in_root "$R" dpkg-query -W -f='${Version}' libsfml-dev)
case "$sfml" in
    3.*) step "libsfml-dev $sfml in the root" ;;
    *) fail "the $suite root's libsfml-dev is $sfml, not SFML 3" ;;
esac

# The root's own library cache, so that the project's libraries are built once per compiler.
bind_library_cache "$R"

# A clone of the last commit, as a newcomer would have it.
git clone -q --no-hardlinks "$repo" "$R/src/vantrosk" || fail "git clone failed"
git -C "$R/src/vantrosk" -c advice.detachedHead=false checkout -q "$(git -C "$repo" rev-parse HEAD)"

# The game and the whole Release suite on the root's SFML 3; the system's SFML is asked for, so
# the project's own would be an error, not a quiet fallback.
if ! in_build configure 'cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTROSK_TESTS=ON -DVANTROSK_OWN_LIBRARIES=OFF &&
        cmake --build build -j"$(nproc)"'; then
    tail -n 40 "$WORK/configure.txt"
    fail "the build on SFML 3 failed"
fi
grep -q "Building with the system's SFML 3\." "$WORK/configure.txt" ||
    fail "CMake did not build with the root's SFML 3: $(grep -m1 'SFML' "$WORK/configure.txt" || true)"
grep -E ': warning:' "$WORK/configure.txt" && fail "the build on SFML 3 gave compiler warnings"
in_root "$R" ldd /src/vantrosk/build/vantrosk >"$WORK/ldd.txt" 2>&1 || fail "ldd failed on the built game"
grep -q 'libsfml-graphics\.so\.3' "$WORK/ldd.txt" || { cat "$WORK/ldd.txt"; fail "the game does not link SFML 3"; }
step "the game and the Release suite built against SFML $sfml without a warning"

start_x 1280x1024x24
if ! in_build suite 'ctest --test-dir build -j"$(nproc)" --output-on-failure'; then
    grep -E '^ *[0-9]+/[0-9]+ Test' "$WORK/suite.txt" | grep -v Passed || true
    tail -n 60 "$WORK/suite.txt"
    fail "the Release suite failed on SFML 3"
fi
step "the Release suite passed on SFML 3: $(grep -m1 'tests passed' "$WORK/suite.txt")"

# The same game on the project's own SFML 2.5.1, built in the same root.
if ! in_build own 'cmake -S . -B build-own -DCMAKE_BUILD_TYPE=Release -DVANTROSK_TESTS=OFF -DVANTROSK_OWN_LIBRARIES=ON &&
        cmake --build build-own --target vantrosk -j"$(nproc)"'; then
    tail -n 40 "$WORK/own.txt"
    fail "the build on the project's own SFML 2.5.1 failed"
fi
grep -E ': warning:' "$WORK/own.txt" && fail "the build on the project's own SFML 2.5.1 gave compiler warnings"
# The prefix that build used is in the root's library cache, not in the caller's.
prefix=$(sed -n 's|^SFML_DIR:PATH=\(.*\)/lib/cmake/SFML$|\1|p' "$R/src/vantrosk/build-own/CMakeCache.txt")
[ -n "$prefix" ] && [ -f "$own/${prefix##*/}/.complete" ] || fail "the build's prefix '$prefix' is not in $own"
[ ! -e "$libraries/${prefix##*/}" ] || fail "the root's build wrote ${prefix##*/} into the caller's cache $libraries"

kill "$XVFB_PID"
start_x 640x480x24
root_game /play-sfml3 /src/vantrosk/build/vantrosk
splash_log sfml3
root_game /play-own /src/vantrosk/build-own/vantrosk
splash_log own
cmp -s "$WORK/sfml3.png" "$WORK/own.png" || fail "the SFML 3 game's splash screenshot differs from the SFML 2.5.1 game's"
without_timings "$WORK/sfml3.log" >"$WORK/sfml3.lines"
without_timings "$WORK/own.log" >"$WORK/own.lines"
if ! diff "$WORK/own.lines" "$WORK/sfml3.lines" >"$WORK/log.diff"; then
    cat "$WORK/log.diff"
    fail "the SFML 3 game's log.txt differs from the SFML 2.5.1 game's (< own SFML 2.5.1, > SFML 3)"
fi
grep -qF "No audio device" "$WORK/sfml3.log" && fail "the SFML 3 game found no sound device on ALSA's null device"
step "SFML 3 and SFML 2.5.1 games: the same splash screenshot, the same $(wc -l <"$WORK/own.lines")-line log"
echo "roots sfml3: OK"
