#!/bin/sh
# The window carries the embedded 64 px icon; a build without it still plays and logs the gap.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
start_game
window=$(game_window)
wait_log "StateMenu::Start()"
xprop -id "$window" _NET_WM_ICON | grep -qF "Icon (64 x 64)" || fail "the window has no 64 x 64 icon"
grep -qF "window icon" "$WORK/run/log.txt" && fail "the icon was reported missing"
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"

kill "$XVFB_PID"
XVFB_PID=""
rm -rf "$WORK/run"
start_x 640x480x24
start_game "$NOICON_GAME"
window=$(game_window)
wait_log "StateMenu::Start()"
grep -qF "Add window icon vantrosk-64.png: Error!" "$WORK/run/log.txt" || fail "no icon error in the log"
xprop -id "$window" _NET_WM_ICON | grep -qF "Icon (" && fail "an icon was set without the resource"
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE without the icon"
echo "window icon: OK"
