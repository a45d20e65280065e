#!/bin/sh
# Space released on the splash starts play at once; Escape goes back to the menu, Escape quits.
. "$(dirname "$0")/lib.sh"
start_at_menu 640x480x24
tap space
wait_log "StateGame::Start()" 5
tap Escape
wait_log "StateGame::End()" 5
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
log_order "StateMenu::Start()" "StateMenu::End()" "StateGame::Start()" "StateGame::End()" \
    "StateMenu::Start()" "StateMenu::End()"
echo "splash space: OK"
