#!/bin/sh
# A lost game: the player stands still, the enemies arrive and drain the level; play ends on the
# game-over screen with its text, and Space returns to the menu.
. "$(dirname "$0")/lib.sh"
start_at_menu 640x480x24
tap space
wait_log "StateGame::Start()" 5
wait_log "StateGameOver::Start()" 150
log_order "StateGame::Start()" "StateGame::End()" "StateGameOver::Start()"
sleep 0.3
screenshot over
n=$("$TOOL" bright "$WORK/over.png" 200 225 440 255)
[ "$n" -gt 150 ] || fail "no game-over text in the middle of the screen ($n white pixels)"
tap space
wait_log "StateGameOver::End()" 5
log_order "StateGameOver::Start()" "StateGameOver::End()" "StateMenu::Start()"
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "lost game: OK"
