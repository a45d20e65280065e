#!/bin/sh
# A sound server that takes the connection and never answers (a stuck pipewire-pulse or
# pulseaudio) holds start-up only for the audio device's time limit: the game then goes on
# without sound, with the no-device line. One quit signal while it waits ends the game with
# exit code 0 and the shut-down logged; two end it at once. Each ending is checked against the
# sound library's own half-minute time-out.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
"$TOOL" silent-server "$WORK/pulse-native" &
SERVER_PID=$!
trap 'kill "$SERVER_PID" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 1 100); do [ -S "$WORK/pulse-native" ] && break; sleep 0.1; done
[ -S "$WORK/pulse-native" ] || fail "the silent sound server did not start"
export PULSE_SERVER="unix:$WORK/pulse-native" ALSOFT_DRIVERS=pulse HOME="$WORK"
lastTexture="Add texture sheet explosion.png: "

for case in none TERM TERM-TERM; do
    rm -rf "$WORK/run"
    start_game
    wait_log "$lastTexture" 60
    started=$(date +%s)
    case "$case" in
        none)
            wait_log "No audio device: the music is off." 20
            wait_log "StateMenu::Start()" 20
            log_order "$lastTexture" "Loading sound music: OK." "No audio device: the music is off." "Start!"
            # Quitting with the device's helper still waiting in the sound library is a clean exit.
            find_game_window
            tap Escape
            wait_exit 20
            [ "$EXIT_CODE" -eq 0 ] || fail "quit from the menu: exit code $EXIT_CODE"
            ;;
        TERM)
            kill -TERM "$GAME_PID"
            wait_exit 15
            [ "$EXIT_CODE" -eq 0 ] || fail "one SIGTERM: exit code $EXIT_CODE"
            [ "$(tail -n 2 "$WORK/run/log.txt")" = "Quit signal: start-up stopped, shutting down." ] ||
                fail "one SIGTERM: the log does not end with the shut-down line"
            ;;
        TERM-TERM)
            kill -TERM "$GAME_PID"
            sleep 0.2
            kill -TERM "$GAME_PID" 2>/dev/null || true  # the first may have ended it already
            wait_exit 15
            # Ended by the second signal (143), or by the first before the second came (0).
            [ "$EXIT_CODE" -eq 143 ] || [ "$EXIT_CODE" -eq 0 ] || fail "two SIGTERMs: exit code $EXIT_CODE"
            ;;
    esac
    seconds=$(($(date +%s) - started))
    below "$seconds" 20 || fail "$case: $seconds s after the last texture"
    if [ "$case" != none ] && grep -qF "Start!" "$WORK/run/log.txt"; then
        fail "$case: start-up went on after the quit signal"
    fi
    [ ! -s "$WORK/stderr.txt" ] || ! grep -q "ERROR: AddressSanitizer\|runtime error" "$WORK/stderr.txt" ||
        fail "$case: sanitizer report"
    echo "$case: ended $seconds s after the last texture"
done
echo "stalled_sound: OK"
