#!/bin/sh
# No window system (DISPLAY unset, empty, or naming a display nobody serves): start-up fails
# cleanly with exit code 1, the log's first line says "Error!", nothing else starts, and one
# sentence on standard error tells what to set.
. "$(dirname "$0")/lib.sh"
nowhere=4711
while [ -e "/tmp/.X11-unix/X$nowhere" ]; do nowhere=$((nowhere + 1)); done
expected="Vantrosk could not open a display: set DISPLAY to a running X display (for example DISPLAY=:0)."
printf 'Init SFML: Error!\n\n' > "$WORK/expected_log.txt"
for case in unset empty ":$nowhere"; do
    rm -rf "$WORK/run"
    mkdir -p "$WORK/run"
    echo "an older run" > "$WORK/run/log.txt"
    case "$case" in
        unset) run="env -u DISPLAY" ;;
        empty) run="env DISPLAY=" ;;
        *) run="env DISPLAY=$case" ;;
    esac
    EXIT_CODE=0
    (cd "$WORK/run" && exec $run "$SOURCE_DIR/tests/sanitizer/pin_dri.sh" "$GAME" \
        >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") || EXIT_CODE=$?
    [ "$EXIT_CODE" -eq 1 ] || fail "DISPLAY $case: exit code $EXIT_CODE, expected 1"
    cmp -s "$WORK/run/log.txt" "$WORK/expected_log.txt" || fail "DISPLAY $case: log.txt is not just the failed Init line"
    [ "$(cat "$WORK/stderr.txt")" = "$expected" ] || fail "DISPLAY $case: standard error is not the one sentence"
    [ "$(wc -l < "$WORK/stderr.txt")" -eq 1 ] || fail "DISPLAY $case: more than one line on standard error"
    [ ! -s "$WORK/stdout.txt" ] || fail "DISPLAY $case: something written to standard output"
done
echo "no display: OK"
