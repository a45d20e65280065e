#!/bin/sh
# A log.txt or a screenshot.png that is a symbolic link or a named pipe: nothing hangs on the pipe,
# nothing is written through the link (its target keeps the player's text), and both stay as they
# were. A log.txt of that kind counts like a folder that cannot take the log: the log and the
# screenshots go to the player's folder, and the game says so. A screenshot.png of that kind costs
# the screenshot and a line in the log.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
export XDG_STATE_HOME="$WORK/state" HOME="$WORK/home"
echo "the player's notes" >"$WORK/notes.txt"
plant() {  # KIND NAME: a link to the notes or a named pipe, called NAME in the game's folder
    rm -rf "$WORK/run" "$WORK/state"
    mkdir -p "$WORK/run"
    case "$1" in
        link) ln -s ../notes.txt "$WORK/run/$2" ;;
        pipe) mkfifo "$WORK/run/$2" ;;
    esac
}
still_planted() {  # KIND NAME
    case "$1" in
        link) [ -L "$WORK/run/$2" ] || fail "$2: the link is gone" ;;
        pipe) [ -p "$WORK/run/$2" ] || fail "$2: the pipe is gone" ;;
    esac
    [ "$(cat "$WORK/notes.txt")" = "the player's notes" ] || fail "$1 $2: the link's target changed"
}

for kind in link pipe; do
    plant "$kind" log.txt
    GAME_DIR="$WORK/run"
    start_game
    player=$(player_folder)
    GAME_DIR=$player
    wait_window
    wait_log "StateMenu::Start()"
    reason="symbolic link"
    [ "$kind" = pipe ] && reason="named pipe"
    first=$(head -n 1 "$GAME_DIR/log.txt")
    case "$first" in
        "log.txt cannot be written in $WORK/run (log.txt is a $reason): log.txt and screenshot.png go to $player") ;;
        *) fail "$kind log.txt: the log does not open with the move: $first" ;;
    esac
    grep -qF "vantrosk: log.txt cannot be written in $WORK/run (log.txt is a $reason)" "$WORK/stderr.txt" ||
        fail "$kind log.txt: standard error does not name the move"
    screenshot "moved-$kind"
    [ ! -e "$WORK/run/screenshot.png" ] || fail "$kind log.txt: a screenshot in the game's folder"
    tap Escape
    wait_exit 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$kind log.txt: exit code $EXIT_CODE"
    still_planted "$kind" log.txt
done

# The game's own folder keeps the log here; the screenshot has to be ended by a signal, as the
# usual key helpers look for screenshot.png.
for kind in link pipe; do
    plant "$kind" screenshot.png
    GAME_DIR="$WORK/run"
    start_game
    wait_window
    wait_log "StateMenu::Start()"
    focus_game
    reason="symbolic link"
    [ "$kind" = pipe ] && reason="named pipe"
    xdotool key --window "$GAME_WINDOW" s
    wait_log "Screenshot not saved: screenshot.png here is a $reason, left as it is." 60
    kill -TERM "$GAME_PID"
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "$kind screenshot.png: exit code $EXIT_CODE"
    still_planted "$kind" screenshot.png
    [ -z "$(find "$WORK/run" -name '.screenshot-*')" ] || fail "$kind screenshot.png: a file of the game's left behind"
done
echo "links and pipes: OK"
