#!/bin/sh
# A 16-bit screen: SFML lists its full-screen modes at 32 bits per pixel, yet the screen has no
# 32-bit mode, so the game takes the 640 x 480 window at the screen's depth and plays: the menu
# shows, S takes a screenshot of the window's size, and Escape ends the game with 0.
. "$(dirname "$0")/lib.sh"
start_x 1280x1024x16
start_game
wait_window
wait_log "StateMenu::Start()"
focus_game
log_order "Available fullscreen modes:" "1280 x 1024  32 bpp" "Video mode selected: 640 x 480" \
    "Scale factor: 1.000000" "OpenGL info:" "Start!" "StateMenu::Start()"
sleep 0.5
screenshot menu
[ "$("$TOOL" size "$WORK/menu.png")" = "640 480" ] || fail "screenshot is $("$TOOL" size "$WORK/menu.png")"
# The splash or, on a slow machine, the title already; 16-bit colour rounds each channel to 5 or 6 bits.
shown=""
for picture in kelvatune title0 title1; do
    d=$("$TOOL" match "$WORK/menu.png" "$SOURCE_DIR/resources/$picture.png" 0 0 1)
    if below "$d" 12; then shown=$picture; fi
done
[ -n "$shown" ] || fail "the 16-bit screen shows neither the splash nor the title (last difference $d)"
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
log_order "StateMenu::Start()" "StateMenu::End()"
echo "16-bit screen: OK"
