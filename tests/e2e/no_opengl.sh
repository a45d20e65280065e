#!/bin/sh
# Displays without OpenGL the game can use: an 8-bit screen, a server without GLX, a 15-bit screen
# whose OpenGL is only in 32-bit visuals (Debian 12's Mesa), and a server that refuses the indirect context
# that LIBGL_ALWAYS_INDIRECT asks for. Each ends the game with exit code 1, not a signal, with one
# line on standard error, the same line in the log after "Init SFML: Error!", and no Xlib text.
. "$(dirname "$0")/lib.sh"
check() {  # CASE SCREEN XVFB_ARGUMENTS ENVIRONMENT EXPECTED_LINE
    start_x "$2" $3
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    EXIT_CODE=0
    (cd "$WORK/run" && exec env $4 "$SOURCE_DIR/tests/sanitizer/pin_dri.sh" "$GAME" \
        >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") || EXIT_CODE=$?
    [ "$EXIT_CODE" -eq 1 ] || fail "$1: exit code $EXIT_CODE, expected 1"
    [ "$(cat "$WORK/stderr.txt")" = "$5" ] || fail "$1: standard error is not the one line: $(cat "$WORK/stderr.txt")"
    printf 'Init SFML: Error!\n\n%s\n\n' "$5" >"$WORK/expected_log.txt"
    cmp -s "$WORK/run/log.txt" "$WORK/expected_log.txt" || fail "$1: log.txt is not the failed Init and the line"
    stop_x
}
few="has no OpenGL; set its screen to 24-bit colour."
check "8-bit screen" 1024x768x8 "" "" "This display's 8-bit colour $few"
check "no GLX" 1024x768x24 "-extension GLX" "" \
    "This display has no OpenGL (GLX); Vantrosk needs one: start it on a display that has OpenGL."
# A 15-bit screen has OpenGL in visuals of its own depth with some Mesa releases and not with
# others (Debian 12's has it only in 32-bit visuals): the game either plays there, or ends with
# the line.
start_x 1024x768x15
rm -rf "$WORK/run"
start_game
for _ in $(seq 1 600); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    grep -qF "StateMenu::Start()" "$GAME_DIR/log.txt" 2>/dev/null && break
    sleep 0.1
done
if kill -0 "$GAME_PID" 2>/dev/null; then
    grep -qF "StateMenu::Start()" "$GAME_DIR/log.txt" || fail "15-bit screen: the game neither played nor ended"
    find_game_window
    focus_game
    tap Escape
    wait_exit 30
    [ "$EXIT_CODE" -eq 0 ] || fail "15-bit screen: exit code $EXIT_CODE after Escape"
    echo "15-bit screen: this display's OpenGL has visuals of its depth; the game played"
else
    wait_exit 5
    line="This display's 15-bit colour $few"
    [ "$EXIT_CODE" -eq 1 ] || fail "15-bit screen: exit code $EXIT_CODE, expected 1"
    [ "$(cat "$WORK/stderr.txt")" = "$line" ] || fail "15-bit screen: standard error is not the one line: $(cat "$WORK/stderr.txt")"
    printf 'Init SFML: Error!\n\n%s\n\n' "$line" >"$WORK/expected_log.txt"
    cmp -s "$GAME_DIR/log.txt" "$WORK/expected_log.txt" || fail "15-bit screen: log.txt is not the failed Init and the line"
fi
stop_x
check "indirect context" 1024x768x24 "" LIBGL_ALWAYS_INDIRECT=1 \
    "This display refuses OpenGL passed through it (LIBGL_ALWAYS_INDIRECT is set); unset that variable."
echo "no OpenGL: OK"
