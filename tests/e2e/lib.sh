# Shared shell functions for the end-to-end tests: a private Xvfb server, the game started in an
# empty folder, keys typed with xdotool, screenshots and log checks.
# Expects GAME, TOOL and SOURCE_DIR in the environment (set by CTest).
set -eu

WORK="$(mktemp -d /tmp/vantrosk-e2e.XXXXXX)"
XVFB_PID=""
GAME_PID=""

cleanup() {
    if [ -n "$GAME_PID" ]; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$WORK/stderr.txt" ]; then
        echo "--- stderr" >&2
        tail -n 60 "$WORK/stderr.txt" >&2
    fi
    if [ -f "$WORK/run/log.txt" ]; then
        echo "--- log.txt" >&2
        cat "$WORK/run/log.txt" >&2
    fi
    exit 1
}

# start_x WxHxD: a private X server, so that tests can run side by side and choose the screen size.
start_x() {
    : > "$WORK/display"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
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

# start_game [binary]: runs the game in an empty folder ($WORK/run) in the background.
start_game() {
    mkdir -p "$WORK/run"
    (cd "$WORK/run" && exec "$SOURCE_DIR/tests/sanitizer/pin_dri.sh" "${1:-$GAME}" \
        >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    GAME_PID=$!
}

# wait_log TEXT [SECONDS]: waits until log.txt contains TEXT.
wait_log() {
    limit=$(( ${2:-30} * 10 ))
    for _ in $(seq 1 "$limit"); do
        if [ -f "$WORK/run/log.txt" ] && grep -qF "$1" "$WORK/run/log.txt"; then return 0; fi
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

game_window() {
    xdotool search --sync --name '^Vantrosk$' | head -n1
}

# start_at_menu WxHxD: a private screen, the game started on it, and its menu running.
start_at_menu() {
    start_x "$1"
    start_game
    game_window >/dev/null
    wait_log "StateMenu::Start()"
}

# tap KEY: press and release, long enough for a 16 ms frame to see the key down.
tap() {
    xdotool keydown "$1"
    sleep 0.25
    xdotool keyup "$1"
    sleep 0.25
}

hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep 0.25
}

# screenshot NAME: releases S in the focused game window and keeps the picture as $WORK/NAME.png.
screenshot() {
    rm -f "$WORK/run/screenshot.png"
    xdotool windowfocus --sync "$(game_window)" 2>/dev/null || true
    tap s
    for _ in $(seq 1 50); do
        if [ -s "$WORK/run/screenshot.png" ]; then
            sleep 0.2
            cp "$WORK/run/screenshot.png" "$WORK/$1.png"
            return 0
        fi
        sleep 0.1
    done
    fail "no screenshot.png after releasing S"
}

# log_order TEXT...: the texts occur in log.txt in this order.
log_order() {
    last=0
    for text in "$@"; do
        line=$(grep -nF -- "$text" "$WORK/run/log.txt" | awk -F: -v after="$last" '$1 > after {print $1; exit}')
        [ -n "$line" ] || fail "'$text' missing from log.txt after line $last"
        last=$line
    done
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
