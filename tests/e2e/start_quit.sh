#!/bin/sh
# Start in an empty folder, release Escape on the splash: exit code 0 and the full start-up log.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
mkdir -p "$WORK/run"
echo "an older run" > "$WORK/run/log.txt"
start_game
game_window >/dev/null
wait_log "StateMenu::Start()"
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
head -c 20 "$WORK/run/log.txt" | grep -q "^Init SFML: OK." || fail "log does not start with Init SFML: OK."
grep -q "an older run" "$WORK/run/log.txt" && fail "older log.txt was appended to"
log_order "Init SFML: OK." "Video mode selected: 640 x 480" "Logical screen: 640 x 480" "Scale factor: 1.000000" \
    "OpenGL info:" "Depth bits:" "Stencil bits:" "Antialiasing level:" "Version:" \
    "Add font font00: OK." \
    "Add texture kelvatune.png: OK." "Add texture angrypunk.png: OK." "Add texture sheet angrypunk.png: OK." \
    "Add texture ammo.png: OK." "Add texture sheet ammo.png: OK." "Add texture background.png: OK." \
    "Add texture enemies.png: OK." "Add texture sheet enemies.png: OK." "Add texture title0.png: OK." \
    "Add texture title1.png: OK." "Add texture story.png: OK." "Add texture help.png: OK." \
    "Add texture shadow.png: OK." "Add texture soberguy.png: OK." "Add texture sheet soberguy.png: OK." \
    "Add texture explosion.png: OK." "Add texture sheet explosion.png: OK." \
    "Loading sound music: OK." "Start!" "StateMenu::Start()" "StateMenu::End()"
grep -q "Error!" "$WORK/run/log.txt" && fail "a loader reported Error!"
echo "start and quit: OK"
