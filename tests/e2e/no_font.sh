#!/bin/sh
# A build without the font resource: start-up fails with exit code 1, logs the font error and
# starts no state.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
start_game "$NOFONT_GAME"
wait_exit 20
[ "$EXIT_CODE" -eq 1 ] || fail "exit code $EXIT_CODE, expected 1"
grep -qF "Add font font00: Error!" "$WORK/run/log.txt" || fail "no font error in the log"
grep -q "State" "$WORK/run/log.txt" && fail "a state was started"
grep -q "Start!" "$WORK/run/log.txt" && fail "start-up went on after the font failed"
echo "no font: OK"
