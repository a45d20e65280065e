# Shared shell functions for the end-to-end tests: a private Xvfb server, the game started in an
# empty folder, keys typed with xdotool, screenshots and log checks.
# Expects GAME, TOOL and SOURCE_DIR in the environment (set by CTest; by the Windows stage, with
# GAME the Windows game under Wine, tests/windows/wine-game.sh).
set -eu

WORK="$(mktemp -d /tmp/vantrosk-e2e.XXXXXX)"
XVFB_PID=""
GAME_PID=""
GAME_WINDOW=""
GAME_DIR="$WORK/run"  # the folder the game runs in: its log.txt and screenshot.png

READ_ONLY=""  # a folder that read_only_folder made read-only with a bind mount

cleanup() {
    if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    if [ -n "$READ_ONLY" ]; then
        # The game's current folder is in the mount: it has to be gone first.
        if [ -n "$GAME_PID" ]; then wait "$GAME_PID" 2>/dev/null || true; fi
        umount "$READ_ONLY" || { echo "could not unmount $READ_ONLY; $WORK is left in place" >&2; return; }
    fi
    chmod -R u+w "$WORK" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    printf "FAIL: %s\n" "$*" >&2
    if [ -s "$WORK/stderr.txt" ]; then
        echo "--- stderr" >&2
        tail -n 60 "$WORK/stderr.txt" >&2
    fi
    if [ -f "$GAME_DIR/log.txt" ]; then
        echo "--- log.txt" >&2
        cat "$GAME_DIR/log.txt" >&2
    fi
    exit 1
}

# start_x WxHxD [XVFB_ARGUMENT...]: a private X server, so that tests can run side by side and
# choose the screen size and depth (and, with more arguments, what the server lacks).
start_x() {
    : > "$WORK/display"
    screen=$1
    shift
    # -noreset: a game that starts while the server resets after the last client left (the
    # previous game, or xdotool) must not find it gone.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$WORK/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        if [ -s "$WORK/display" ]; then
            DISPLAY=":$(head -n1 "$WORK/display")"
            export DISPLAY
            return 0
        fi
        sleep 0.1
    done
    fail "Xvfb did not start"
}

# stop_x: ends the private X server, for a test that wants another one.
stop_x() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    XVFB_PID=""
}

# start_game [binary]: runs the game in an empty folder ($WORK/run) in the background. A background
# job of a script starts with SIGINT ignored; the game gets it back, as when started from a terminal.
# With GAME_USER set (see as_user) the game runs as that user.
start_game() {
    mkdir -p "$WORK/run"
    GAME_WINDOW=""
    (cd "$WORK/run" && exec ${GAME_USER:-} env --default-signal=INT "$SOURCE_DIR/tests/sanitizer/pin_dri.sh" \
        "${1:-$GAME}" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    GAME_PID=$!
}

# as_user: from here on the game runs as a user who is not root, whom permissions stop (root
# passes every permission check): nobody, through setpriv, when the tests run as root; the test's
# own user otherwise. $WORK can then be entered by that user; USER_ID is the user's id, for chown.
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        GAME_USER="setpriv --reuid 65534 --regid 65534 --clear-groups"
        USER_ID=65534
        chmod 711 "$WORK"
    else
        GAME_USER=""
        USER_ID=$(id -u)
    fi
}

# wait_log TEXT [SECONDS]: waits until log.txt contains TEXT.
wait_log() {
    limit=$(( ${2:-30} * 10 ))
    for _ in $(seq 1 "$limit"); do
        if [ -f "$GAME_DIR/log.txt" ] && grep -qF "$1" "$GAME_DIR/log.txt"; then return 0; fi
        if ! kill -0 "$GAME_PID" 2>/dev/null; then fail "game exited while waiting for '$1'"; fi
        sleep 0.1
    done
    fail "timed out waiting for '$1' in log.txt"
}

# wait_exit [SECONDS]: waits for the game to end and sets EXIT_CODE.
wait_exit() {
    limit=$(( ${1:-30} * 10 ))
    for _ in $(seq 1 "$limit"); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            EXIT_CODE=0
            wait "$GAME_PID" || EXIT_CODE=$?
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    fail "game did not exit"
}

# find_game_window: waits until the game's window is mapped and keeps its id in GAME_WINDOW.
find_game_window() {
    GAME_WINDOW=$(xdotool search --sync --onlyvisible --name '^Vantrosk$' | head -n1)
    [ -n "$GAME_WINDOW" ] || fail "no game window"
}

# wait_window [SECONDS]: like find_game_window, but fails when the game ends (or takes longer)
# before its window is there.
wait_window() {
    limit=$(( ${1:-60} * 10 ))
    for _ in $(seq 1 "$limit"); do
        GAME_WINDOW=$(xdotool search --onlyvisible --name '^Vantrosk$' 2>/dev/null | head -n1) || true
        [ -n "$GAME_WINDOW" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "game exited before its window showed"
        sleep 0.1
    done
    fail "no game window within ${1:-60} s"
}

game_window() {
    find_game_window
    echo "$GAME_WINDOW"
}

# focus_window ID: gives the window the keyboard focus. Bare Xvfb has no window manager to do it,
# and the game reads the keyboard only while its window has the focus.
focus_window() {
    for _ in $(seq 1 300); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        xdotool windowfocus "$1" 2>/dev/null || true
        sleep 0.1
    done
    fail "window $1 did not get the focus"
}

focus_game() {
    [ -n "$GAME_WINDOW" ] || find_game_window
    focus_window "$GAME_WINDOW"
}

# start_at_menu WxHxD: a private screen, the game started on it, focused, and its menu running.
start_at_menu() {
    start_x "$1"
    start_game
    find_game_window
    wait_log "StateMenu::Start()"
    focus_game
}

# frame_mark: releases S in the game window (sent to the window itself when another one has the
# focus) and waits until the screenshot it asks for is on disk; returns early when the game has
# ended. A frame reads its events before the states read the keyboard, so when the second of two
# marks is handled in a later frame than the first (the pause after each sees to that), the frame
# of the first has read the keyboard in between, however slow the machine.
frame_mark() {
    [ -n "$GAME_WINDOW" ] || find_game_window
    rm -f "$GAME_DIR/screenshot.png"
    xdotool key --window "$GAME_WINDOW" s 2>/dev/null || true
    for _ in $(seq 1 600); do
        if [ "$(tail -c 8 "$GAME_DIR/screenshot.png" 2>/dev/null | head -c 4)" = IEND ]; then
            # Written whole. The next mark then lands in a later frame's event poll, not this one's.
            sleep 0.1
            return 0
        fi
        if ! kill -0 "$GAME_PID" 2>/dev/null; then return 0; fi
        sleep 0.1
    done
    fail "the game took no screenshot within 60 s"
}

# press KEY / release KEY: a key goes down (up) and stays so until the game has run a frame with it.
press() {
    xdotool keydown "$1"
    frame_mark
    frame_mark
}
release() {
    xdotool keyup "$1"
    frame_mark
    frame_mark
}

# tap KEY: press and release in the focused game window, each seen by the game before going on.
tap() {
    focus_game
    press "$1"
    release "$1"
}

# hold KEY SECONDS: like tap, with the key held at least SECONDS after the game has seen it.
hold() {
    focus_game
    press "$1"
    sleep "$2"
    release "$1"
}

# screenshot NAME: a screenshot of the game window, kept as $WORK/NAME.png.
screenshot() {
    focus_game
    frame_mark
    [ -s "$GAME_DIR/screenshot.png" ] || fail "no screenshot.png after releasing S"
    cp "$GAME_DIR/screenshot.png" "$WORK/$1.png"
}

# log_order TEXT...: the texts occur in log.txt in this order.
log_order() {
    last=0
    for text in "$@"; do
        line=$(grep -nF -- "$text" "$GAME_DIR/log.txt" | awk -F: -v after="$last" '$1 > after {print $1; exit}')
        [ -n "$line" ] || fail "'$text' missing from log.txt after line $last"
        last=$line
    done
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# read_only_folder DIR: makes DIR read-only for the game. Root writes anywhere, so for root DIR
# becomes a read-only bind mount of itself (undone on exit); anyone else loses write permission.
read_only_folder() {
    if [ "$(id -u)" -eq 0 ]; then
        mount --bind "$1" "$1" || fail "cannot bind-mount $1"
        READ_ONLY=$1
        mount -o remount,ro,bind "$1" || fail "cannot make $1 read-only"
    else
        chmod a-w "$1"
    fi
    ! touch "$1/.writable" 2>/dev/null || fail "$1 is still writable"
}

# player_folder: where the game writes when its current folder cannot be written. Linux: the
# state folder under XDG_STATE_HOME, which the caller sets; Windows: %LOCALAPPDATA%\Vantrosk of
# the Wine prefix.
player_folder() {
    if [ -n "${VANTROSK_EXE:-}" ]; then
        local_app=$(wine cmd /c echo "%LOCALAPPDATA%" 2>/dev/null | tr -d '\r')
        echo "$(winepath -u "$local_app" 2>/dev/null)/Vantrosk"
    else
        echo "$XDG_STATE_HOME/vantrosk"
    fi
}
