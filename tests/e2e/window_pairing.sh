#!/bin/sh
# The game's window pairs with its menu entry: the window's class (WM_CLASS) is the one the
# desktop entry's StartupWMClass names, and the window says which process on which host owns it
# (_NET_WM_PID with WM_CLIENT_MACHINE), in a window and full screen.
. "$(dirname "$0")/lib.sh"

# The entry's source, whatever the application id it is named after.
set -- "$SOURCE_DIR"/packaging/*.desktop.in
[ $# -eq 1 ] && [ -f "$1" ] || fail "not one desktop entry in packaging/: $*"
entry_class=$(sed -n 's/^StartupWMClass=//p' "$1")
[ -n "$entry_class" ] || fail "the desktop entry names no StartupWMClass"

# screen|the mode chosen: a window on a screen smaller than the logical screen, else full screen
for row in "600x400x24|Video mode selected: 600 x 400" "1280x1024x24|Video mode selected: 1280 x 1024"; do
    screen=${row%%|*} mode=${row#*|}
    rm -rf "$WORK/run"
    start_x "$screen"
    start_game
    window=$(game_window)
    wait_log "StateMenu::Start()"
    grep -qF "$mode" "$WORK/run/log.txt" || fail "$screen: the log does not say '$mode'"

    # WM_CLASS(STRING) = "vantrosk", "Vantrosk": the instance, then the class.
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    [ "$class" = "$entry_class" ] || fail "$screen: the window's class is '$class', StartupWMClass is '$entry_class'"
    pid=$(xprop -id "$window" _NET_WM_PID | sed -n 's/^_NET_WM_PID(CARDINAL) = //p')
    [ "$pid" = "$GAME_PID" ] || fail "$screen: _NET_WM_PID is '$pid', the game is $GAME_PID"
    machine=$(xprop -id "$window" WM_CLIENT_MACHINE | sed -n 's/^WM_CLIENT_MACHINE(STRING) = "\(.*\)"$/\1/p')
    [ "$machine" = "$(uname -n)" ] || fail "$screen: WM_CLIENT_MACHINE is '$machine', the host is $(uname -n)"

    tap Escape
    wait_exit 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$screen: exit code $EXIT_CODE"
    kill "$XVFB_PID"
    XVFB_PID=""
done
echo "window pairing: OK"
