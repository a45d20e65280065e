#!/bin/sh
# Wine's taskkill without /F asks the game's windows to close, as Windows does when a player ends
# it from the task manager's list or the system shuts down: during play the game ends with 0, and
# shut-down ends the running state, whose End is then the log's last line. The close reaches every
# top-level window of the game, the hidden one that holds the OpenGL context too: the shut-down
# still runs with its context, so nothing about the context reaches standard error. Two runs.
. "$SOURCE_DIR/tests/e2e/lib.sh"
start_x 640x480x24
for run in 1 2; do
    start_game
    find_game_window
    wait_log "StateMenu::Start()"
    tap space
    wait_log "StateGame::Start()" 10
    wine taskkill /IM vantrosk.exe >"$WORK/taskkill.txt" 2>&1 || fail "run $run: taskkill failed: $(cat "$WORK/taskkill.txt")"
    # Closing a window under Wine on a bare X server takes about 2.6 s (Wine waits for a window manager).
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "run $run: exit code $EXIT_CODE"
    log_order "Start!" "StateMenu::Start()" "StateMenu::End()" "StateGame::Start()" "StateGame::End()"
    [ "$(tr -d '\r' <"$GAME_DIR/log.txt" | tail -n 2)" = "StateGame::End()" ] ||
        fail "run $run: the log does not end with StateGame::End()"
    # SFML's start-up note that the context has other settings than asked for (Wine 10 gives 24
    # depth bits for the 32 asked) is not about the shut-down.
    ! grep -i "context" "$WORK/stderr.txt" | grep -v "does not fully meet the settings that were requested" >&2 ||
        fail "run $run: an OpenGL context error on standard error"
done
echo "taskkill: OK"
