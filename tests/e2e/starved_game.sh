#!/bin/sh
# A game that gets no processor time while a key is typed (stopped for two seconds, as on a badly
# loaded machine) still sees the tapped key: the key helpers hold it until the game has run a
# frame with it. Escape on the splash then quits.
. "$(dirname "$0")/lib.sh"
start_at_menu 640x480x24
kill -STOP "$GAME_PID"
(sleep 2; kill -CONT "$GAME_PID" 2>/dev/null) &
tap Escape
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
log_order "StateMenu::Start()" "StateMenu::End()"
echo "starved game: OK"
