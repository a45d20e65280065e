#!/bin/sh
# A second copy started in the folder of a running game leaves that game's log alone: it says on
# standard error (on Windows in a message box too) that the game is already running there, and
# exits with 1. The lock goes with the game: after the first game is killed, a new one starts.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
start_game
find_game_window
wait_log "StateMenu::Start()"
cp "$GAME_DIR/log.txt" "$WORK/log-before.txt"

(cd "$GAME_DIR" && exec "$SOURCE_DIR/tests/sanitizer/pin_dri.sh" "$GAME" >"$WORK/second-out.txt" 2>"$WORK/second-err.txt") &
second=$!
if [ -n "${VANTROSK_EXE:-}" ]; then
    # The message box: a second window of the title, confirmed with Return.
    box=""
    for _ in $(seq 1 300); do
        box=$(xdotool search --onlyvisible --name '^Vantrosk$' 2>/dev/null | grep -vxF "$GAME_WINDOW" | head -n1) || true
        [ -n "$box" ] && break
        kill -0 "$second" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$box" ] || fail "the second copy showed no message box"
    focus_window "$box"
    xdotool key Return
fi
for _ in $(seq 1 300); do
    kill -0 "$second" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$second" 2>/dev/null; then
    kill "$second"
    fail "the second copy did not exit"
fi
code=0
wait "$second" || code=$?
[ "$code" -eq 1 ] || fail "the second copy exited with $code, not 1"
grep -qF "Vantrosk is already running in " "$WORK/second-err.txt" ||
    fail "the second copy did not say so: $(cat "$WORK/second-err.txt")"
cmp -s "$WORK/log-before.txt" "$GAME_DIR/log.txt" || fail "the second copy changed the running game's log"

# The first game runs on and writes its log as before.
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
log_order "Init SFML: OK." "StateMenu::Start()" "StateMenu::End()"
[ "$(grep -c "Init SFML: " "$GAME_DIR/log.txt")" -eq 1 ] || fail "two start-ups in one log"

# A killed game holds no lock: the next one in the folder starts and empties the log.
start_game
wait_log "StateMenu::Start()"
kill -KILL "$GAME_PID"
wait_exit 10
echo "the killed run" >>"$GAME_DIR/log.txt"
start_game
find_game_window
for _ in $(seq 1 300); do
    grep -qF "the killed run" "$GAME_DIR/log.txt" || break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game after the killed one did not start"
    sleep 0.1
done
grep -qF "the killed run" "$GAME_DIR/log.txt" && fail "the log was not emptied after the killed game"
wait_log "StateMenu::Start()"
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after a killed game"
echo "two copies: OK"
