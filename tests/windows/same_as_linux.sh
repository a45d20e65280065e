#!/bin/sh
# The Windows game and the Linux game on the same 640 x 480 screen: the Windows log is the Linux
# log apart from CR LF line ends and the list of fullscreen modes (Wine offers other ones), its S
# screenshot of the splash is the Linux one byte for byte, and Escape on the menu exits with 0.
# Expects LINUX_GAME beside the end-to-end variables, with GAME the Windows game.
. "$SOURCE_DIR/tests/e2e/lib.sh"
start_x 640x480x24

# run_to_splash BINARY NAME: the game started, its splash screenshot and log kept as NAME.*
run_to_splash() {
    rm -rf "$WORK/run"
    start_game "$1"
    find_game_window
    wait_log "StateMenu::Start()"
    screenshot "$2"
    tap Escape
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "$2: exit code $EXIT_CODE"
    cp "$GAME_DIR/log.txt" "$WORK/$2.log"
}

# The log without its fullscreen-mode list (the lines after its heading, up to the blank line).
without_modes() {
    tr -d '\r' <"$1" | awk '/^Available fullscreen modes:$/ { skip = 1; print; next }
                            skip && /^$/ { skip = 0 }
                            !skip { print }'
}

run_to_splash "$LINUX_GAME" linux
run_to_splash "$GAME" windows
grep -q "$(printf '\r')$" "$WORK/linux.log" && fail "the Linux log has CR LF line ends"
[ "$(tr -d '\r' <"$WORK/windows.log" | wc -l)" -eq "$(grep -c "$(printf '\r')$" "$WORK/windows.log")" ] ||
    fail "the Windows log has lines without CR LF"
without_modes "$WORK/linux.log" >"$WORK/linux.txt"
without_modes "$WORK/windows.log" >"$WORK/windows.txt"
diff -u "$WORK/linux.txt" "$WORK/windows.txt" >&2 || fail "the Windows log differs from the Linux log"
cmp "$WORK/linux.png" "$WORK/windows.png" || fail "the Windows splash screenshot differs from the Linux one"
echo "same as Linux: OK"
