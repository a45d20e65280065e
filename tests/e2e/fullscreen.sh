#!/bin/sh
# Fullscreen on a 1280 x 1024 screen: the screenshot has the window's real size and the bars
# above and below the scaled logical screen show the menu's grey clear colour.
. "$(dirname "$0")/lib.sh"
start_at_menu 1280x1024x24
grep -qF "Video mode selected: 1280 x 1024" "$WORK/run/log.txt" || fail "fullscreen 1280 x 1024 not chosen"
grep -qF "Scale factor: 2.000000" "$WORK/run/log.txt" || fail "scale is not 2"
sleep 0.5
screenshot full
[ "$("$TOOL" size "$WORK/full.png")" = "1280 1024" ] || fail "screenshot is $("$TOOL" size "$WORK/full.png")"
for xy in "10 5" "640 20" "1270 31" "10 1000" "1270 1020"; do
    set -- $("$TOOL" pixel "$WORK/full.png" $xy)
    # 0.38 grey is 96 or 97 depending on rounding.
    [ "$1" -ge 95 ] && [ "$1" -le 98 ] && [ "$1" = "$2" ] && [ "$2" = "$3" ] || fail "bar pixel at $xy is $*"
done
d=$("$TOOL" match "$WORK/full.png" "$SOURCE_DIR/resources/kelvatune.png" 0 32 2)
below "$d" 6 || fail "scaled splash differs by $d"
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "fullscreen: OK"
