# Shared by the install tests: installs the build into a staging folder with DESTDIR (or lays out
# the portable tree), starts a private Xvfb, and gives the helpers that start the staged launcher
# or game in one folder case.
# Expects BUILD_DIR, SOURCE_DIR, APP_ID, PREFIX and the full install folders in the environment.
. "$SOURCE_DIR/tests/e2e/lib.sh"
# The staged game runs without pin_dri.sh here (the launcher starts it); leaks are the other
# tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# With PORTABLE set, the portable tree instead (cmake/portable_tree.cmake, as in the .tar.gz), laid
# out in a folder whose name has a space; GAME_FILE, OPENAL and LICENCES name what goes into it.
if [ -n "${PORTABLE:-}" ]; then
    stage="$WORK/My Games"
    tree="$stage/vantrosk-$VERSION-linux-x86_64"
    cmake -DSOURCE_DIR="$SOURCE_DIR" -DBUILD_DIR="$BUILD_DIR" -DGAME="$GAME_FILE" -DOPENAL="$OPENAL" \
        -DLICENCES="$LICENCES" -DOUT="$tree" -P "$SOURCE_DIR/cmake/portable_tree.cmake" >"$WORK/install.txt" 2>&1 ||
        fail "portable_tree.cmake failed: $(cat "$WORK/install.txt")"
    desktop="$tree/$APP_ID.desktop"
    launcher="$tree/vantrosk-launcher"
    installed_game="$tree/vantrosk"
    launcher_parent="$stage" launcher_relative="${tree##*/}/vantrosk-launcher"
else
    stage="$WORK/stage"
    DESTDIR="$stage" cmake --install "$BUILD_DIR" >"$WORK/install.txt" 2>&1 || fail "cmake --install failed: $(cat "$WORK/install.txt")"
    desktop="$stage$DATADIR/applications/$APP_ID.desktop"
    launcher="$stage$BINDIR/vantrosk"
    installed_game="$(readlink -f "$stage")$LIBEXECDIR/vantrosk/vantrosk"
    launcher_parent="$stage${BINDIR%/*}" launcher_relative="${BINDIR##*/}/vantrosk"
fi

start_x 640x480x24

# The staged game runs as an ordinary user, so that folders without write permission really
# cannot be written (root writes anywhere): as nobody when the test runs as root.
if [ "$(id -u)" -eq 0 ]; then
    player="setpriv --reuid=65534 --regid=65534 --clear-groups --"
    chmod 755 "$WORK"
else
    player=""
fi
uid=$($player id -u)

# run_case NAME COMMAND EXPECTED: starts COMMAND as the player from $cwd (default: an empty folder)
# with HOME=$home, XDG_STATE_HOME=$xdg and TMPDIR=$tmp ("-" unsets one), waits for the menu in
# EXPECTED/log.txt, checks that the game runs by its clean installed path, then quits it: with
# Escape after the screenshots of a key tap there, or with $quit=term after one screenshot there
# and SIGTERM (quicker; the game ends as when its window is closed).
run_case() {
    name=$1 command=$2 expected=$3
    (
        cd "${cwd:-$WORK/$name/cwd}"
        for var in HOME:"$home" XDG_STATE_HOME:"$xdg" TMPDIR:"$tmp"; do
            if [ "${var#*:}" = "-" ]; then unset "${var%%:*}"; else export "${var%%:*}=${var#*:}"; fi
        done
        # shellcheck disable=SC2086
        exec $player "$command" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt"
    ) &
    GAME_PID=$! GAME_WINDOW="" GAME_DIR="$expected"
    for _ in $(seq 1 300); do
        if grep -qF "StateMenu::Start()" "$expected/log.txt" 2>/dev/null; then break; fi
        kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game exited before its menu"
        sleep 0.1
    done
    grep -qF "StateMenu::Start()" "$expected/log.txt" 2>/dev/null || fail "$name: no log.txt in $expected"
    game=$(tr '\0' '\n' <"/proc/$GAME_PID/cmdline" | head -n1)
    [ "$game" = "$installed_game" ] || fail "$name: the game runs as '$game'"
    if [ "${quit:-}" = term ]; then
        frame_mark
        [ -s "$expected/screenshot.png" ] || fail "$name: no screenshot.png in $expected"
        kill -TERM "$GAME_PID"
    else
        tap Escape
    fi
    wait_exit 15
    [ "$EXIT_CODE" -eq 0 ] || fail "$name: exit code $EXIT_CODE"
    cp "$WORK/stderr.txt" "$WORK/$name/stderr.txt"
}

# gio_game WHAT ENTRY GAME [RUNNER]: starts the desktop entry ENTRY with GLib's launcher (through
# RUNNER, such as $player) with HOME=$home and XDG_STATE_HOME=$c/xdg, waits for the menu in
# $c/xdg/vantrosk/log.txt and sets GAME_PID to the process that runs GAME; end_game then ends it.
gio_game() {
    (
        export HOME="$home" XDG_STATE_HOME="$c/xdg"
        # shellcheck disable=SC2086
        exec ${4:-} gio launch "$2" >"$WORK/gio.txt" 2>&1
    ) || fail "gio launch failed: $(cat "$WORK/gio.txt")"
    for _ in $(seq 1 300); do
        if grep -qF "StateMenu::Start()" "$c/xdg/vantrosk/log.txt" 2>/dev/null; then break; fi
        sleep 0.1
    done
    grep -qF "StateMenu::Start()" "$c/xdg/vantrosk/log.txt" 2>/dev/null || fail "gio: $1 started no game"
    GAME_PID=""
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/exe" 2>/dev/null)" = "$3" ] && GAME_PID=${pid#/proc/}
    done
    [ -n "$GAME_PID" ] || fail "gio: no game process from $1"
}

# end_game: ends the game of gio_game with SIGTERM, as a session's end does.
end_game() {
    kill -TERM "$GAME_PID"
    for _ in $(seq 1 150); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "gio: the game did not end on SIGTERM"
    GAME_PID=""
}

# case_folders NAME: an empty home, current and temporary folder for the case, the player's own.
case_folders() {
    c="$WORK/$1"
    mkdir -p "$c/home" "$c/cwd" "$c/tmp"
    own "$c"
    home="$c/home" xdg=- tmp="$c/tmp" cwd=""
}

# own PATH...: gives the paths to the player.
own() {
    [ -z "$player" ] || chown -R 65534:65534 "$@"
}

# quiet NAME / says NAME TEXT...: the launcher said nothing / said each TEXT on standard error.
quiet() {
    if grep '^vantrosk:' "$WORK/$1/stderr.txt" >&2; then fail "$1: the launcher was not quiet"; fi
}
says() {
    name=$1
    shift
    for text in "$@"; do
        grep -qF -- "$text" "$WORK/$name/stderr.txt" || { cat "$WORK/$name/stderr.txt" >&2; fail "$name: no '$text' on stderr"; }
    done
}

