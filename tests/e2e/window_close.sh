#!/bin/sh
# A close request from the window system during play ends the game with code 0; the running
# state's End comes from shut-down.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
start_game
window=$(game_window)
wait_log "StateMenu::Start()"
tap space
wait_log "StateGame::Start()" 5
sleep 0.5
"$TOOL" close "$window"
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
log_order "StateGame::Start()" "StateGame::End()"
[ "$(grep -c "StateMenu::Start()" "$WORK/run/log.txt")" -eq 1 ] || fail "the menu was started again"
echo "window close: OK"
