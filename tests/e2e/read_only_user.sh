#!/bin/sh
# As a user who is not root (whom permissions stop; root passes every check): a folder the user
# cannot write, whose older log.txt the user may write. With a player's folder the game moves
# there; without any folder it says that it runs without a log and plays without writing one.
# Either way the older log stays byte for byte what it was.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
as_user
mkdir -p "$WORK/run" "$WORK/user"
printf 'an older run\r\nof another game\n' >"$WORK/run/log.txt"
cp "$WORK/run/log.txt" "$WORK/older.txt"
chmod 666 "$WORK/run/log.txt"
chmod 555 "$WORK/run"
[ "$(id -u)" -ne 0 ] || chown "$USER_ID" "$WORK/user" "$WORK/run"
unchanged() { cmp -s "$WORK/older.txt" "$WORK/run/log.txt" || fail "$1: the older log.txt changed"; }

# A player's folder: the log and the screenshots go there.
export XDG_STATE_HOME="$WORK/user/state"
unset HOME
start_game
GAME_DIR="$XDG_STATE_HOME/vantrosk"
wait_window
wait_log "StateMenu::Start()"
first=$(head -n 1 "$GAME_DIR/log.txt")
case "$first" in
    "log.txt cannot be written in $WORK/run (Permission denied): log.txt and screenshot.png go to $GAME_DIR") ;;
    *) fail "the log does not open with the move: $first" ;;
esac
screenshot menu
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "with a player's folder: exit code $EXIT_CODE"
unchanged "with a player's folder"
[ "$(stat -c %u "$GAME_DIR/log.txt")" = "$USER_ID" ] || fail "the moved log is not the user's"

# No folder at all: no HOME, no state folder, a temporary folder the user cannot write.
moved_log="$GAME_DIR/log.txt"
cp "$moved_log" "$WORK/moved.txt"
unset XDG_STATE_HOME
mkdir -m 555 "$WORK/user/tmp"
[ "$(id -u)" -ne 0 ] || chown "$USER_ID" "$WORK/user/tmp"
export TMPDIR="$WORK/user/tmp"
GAME_DIR="$WORK/run"
start_game
wait_window
kill -TERM "$GAME_PID"
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "without a folder: exit code $EXIT_CODE"
grep -qF "nor in a folder of the player's: the game runs without a log" "$WORK/stderr.txt" ||
    fail "standard error does not say that the game runs without a log"
unchanged "without a folder"
cmp -s "$WORK/moved.txt" "$moved_log" || fail "without a folder: the earlier game's log changed"
[ -z "$(find "$WORK/user/tmp" -name log.txt)" ] || fail "a log.txt written without a folder"
echo "read-only folder as a user: OK"
