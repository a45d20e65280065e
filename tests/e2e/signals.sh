#!/bin/sh
# SIGTERM (logout, kill) and SIGINT (Ctrl+C) end the game like closing its window: exit code 0,
# and shut-down ends the running state, whose End is then the log's last line.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
for case in "TERM StateGame" "INT StateMenu" "TERM StateMenu" "INT StateGame"; do
    set -- $case
    rm -rf "$WORK/run"
    start_game
    find_game_window
    wait_log "StateMenu::Start()"
    if [ "$2" = StateGame ]; then
        tap space
        wait_log "StateGame::Start()" 10
    fi
    kill -"$1" "$GAME_PID"
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "SIG$1 in $2: exit code $EXIT_CODE"
    log_order "Start!" "$2::Start()" "$2::End()"
    [ "$(tail -n 2 "$WORK/run/log.txt")" = "$2::End()" ] || fail "SIG$1 in $2: the log does not end with $2::End()"
    [ "$(grep -c "::End()" "$WORK/run/log.txt")" -eq "$([ "$2" = StateGame ] && echo 2 || echo 1)" ] ||
        fail "SIG$1 in $2: a state ended twice"
done
echo "signals: OK"
