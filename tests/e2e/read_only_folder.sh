#!/bin/sh
# Started in a folder it cannot write, the game moves to the player's folder (made when missing):
# the log there opens with a line naming the move, the screenshot goes there too, and the
# read-only folder keeps its older log. The game plays and quits as usual.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
export XDG_STATE_HOME="$WORK/state" HOME="$WORK/home"
player=$(player_folder)
[ ! -e "$player" ] || fail "$player is there before the game made it"
mkdir -p "$WORK/run"
echo "an older run" >"$WORK/run/log.txt"
read_only_folder "$WORK/run"
start_game
GAME_DIR=$player  # where wait_log and the screenshots look
find_game_window
wait_log "StateMenu::Start()"
first=$(head -n 1 "$GAME_DIR/log.txt" | tr -d '\r')
case "$first" in
    "log.txt cannot be written in "*"): log.txt and screenshot.png go to "*[Vv]antrosk) ;;
    *) fail "the log does not open with the move: $first" ;;
esac
log_order "cannot be written in" "Init SFML: OK." "Start!" "StateMenu::Start()"
grep -qF "vantrosk: log.txt cannot be written in" "$WORK/stderr.txt" || fail "standard error does not name the move"
screenshot menu
[ "$(cat "$WORK/run/log.txt")" = "an older run" ] || fail "the read-only folder's log changed"
[ ! -e "$WORK/run/screenshot.png" ] || fail "a screenshot in the read-only folder"
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
log_order "StateMenu::Start()" "StateMenu::End()"
if [ -n "${VANTROSK_EXE:-}" ]; then
    # The Windows stage's prefix is shared by the tests that follow: the folder this game made goes.
    rm -r "$player"
fi
printf 'read-only folder: OK (%s)\n' "$first"
