#!/bin/sh
# The menu's pages, checked through screenshots against the committed pictures:
# splash, title, help (H), back to the title (Escape), quit (Escape).
. "$(dirname "$0")/lib.sh"
R="$SOURCE_DIR/resources"
start_at_menu 640x480x24
sleep 0.5
screenshot splash
d=$("$TOOL" match "$WORK/splash.png" "$R/kelvatune.png" 0 0 1)
below "$d" 6 || fail "splash differs from kelvatune.png by $d"

# The splash lasts 240 frames of at least 16 ms each; a slow machine takes longer.
sleep 4
for _ in $(seq 1 15); do
    screenshot title
    d0=$("$TOOL" match "$WORK/title.png" "$R/title0.png" 0 0 1)
    d1=$("$TOOL" match "$WORK/title.png" "$R/title1.png" 0 0 1)
    if below "$d0" 6 || below "$d1" 6; then break; fi
done
below "$d0" 6 || below "$d1" 6 || fail "title differs from both title pictures ($d0, $d1)"

tap h
screenshot help
d=$("$TOOL" match "$WORK/help.png" "$R/help.png" 0 0 1)
below "$d" 6 || fail "help page differs from help.png by $d"

tap Escape
screenshot back
d0=$("$TOOL" match "$WORK/back.png" "$R/title0.png" 0 0 1)
d1=$("$TOOL" match "$WORK/back.png" "$R/title1.png" 0 0 1)
below "$d0" 6 || below "$d1" 6 || fail "Escape on the help page did not return to the title ($d0, $d1)"
kill -0 "$GAME_PID" || fail "Escape on the help page quit the game"

tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
log_order "StateMenu::Start()" "StateMenu::End()"
grep -q "StateGame::Start()" "$WORK/run/log.txt" && fail "play started from the menu pages"
echo "menu pages: OK"
