#!/bin/sh
# Keys typed into another window do not drive the game: Escape and Space typed there neither quit
# nor start play. Escape held in the game while the focus moves away is no release while the game
# is without the focus; back with the focus, play goes on from the real key state (Escape is up:
# the release counts and the menu quits).
. "$(dirname "$0")/lib.sh"
start_at_menu 640x480x24
"$TOOL" window "Another window" &
OTHER_PID=$!
other=$(xdotool search --sync --onlyvisible --name '^Another window$' | head -n1)

focus_window "$other"
for key in Escape space; do
    press "$key"
    release "$key"
done
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape typed into another window quit the game"
grep -q "StateMenu::End()" "$WORK/run/log.txt" && fail "Space typed into another window started play"

focus_game
press Escape
focus_window "$other"
release Escape
kill -0 "$GAME_PID" 2>/dev/null || fail "losing the focus while Escape was held quit the game"

# The menu quits in the first frame with the focus back, so only ask for it once.
xdotool windowfocus "$GAME_WINDOW"
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
kill "$OTHER_PID"
grep -q "StateGame::Start()" "$WORK/run/log.txt" && fail "play started"
log_order "StateMenu::Start()" "StateMenu::End()"
echo "focus: OK"
