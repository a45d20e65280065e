#!/bin/sh
# Play: the meter starts full (a red bar to x 250), an arrow key moves the player, and Space
# with no bottles throws nothing (the bottle count stays as it was). The screenshots of play are
# opaque, soft shadows and all.
. "$(dirname "$0")/lib.sh"
start_at_menu 640x480x24
tap space
wait_log "StateGame::Start()" 5
sleep 0.3
screenshot first
n=$("$TOOL" translucent "$WORK/first.png")
[ "$n" -eq 0 ] || fail "$n pixels of the play screenshot are not opaque"
set -- $("$TOOL" pixel "$WORK/first.png" 248 15)
[ "$1" -ge 220 ] && [ "$2" -le 40 ] && [ "$3" -le 40 ] || fail "meter at x 248 is $* (not red)"
set -- $("$TOOL" pixel "$WORK/first.png" 251 15)
[ "$1" -le 40 ] && [ "$2" -le 40 ] && [ "$3" -le 40 ] || fail "meter frame at x 251 is $* (not black)"

tap space
screenshot after_space
# The white digits of the bottle count start at x 435; "0" must not turn into "-1".
before=$("$TOOL" bright "$WORK/first.png" 433 4 460 20)
after=$("$TOOL" bright "$WORK/after_space.png" 433 4 460 20)
[ "$before" -gt 10 ] || fail "no bottle count drawn ($before white pixels)"
[ "$before" -eq "$after" ] || fail "bottle count changed after Space with no bottles ($before -> $after)"

hold Right 0.6
screenshot moved
n=$("$TOOL" changed "$WORK/after_space.png" "$WORK/moved.png" 280 195 360 290)
[ "$n" -gt 200 ] || fail "player area unchanged after holding Right ($n pixels)"
tap Escape
tap Escape
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
echo "play: OK"
