#!/bin/sh
# A sound server that takes the connection and never answers (a stuck pipewire-pulse or
# pulseaudio) holds start-up only for the audio device's time limit: the game then goes on
# without sound, with the no-device line. One quit signal while it waits ends the game with
# exit code 0 and the shut-down logged. Of two, the second ends the process at once: two
# SIGTERMs in a row (the first may have ended the game before the second comes), and SIGINT and
# SIGTERM sent while the game is stopped, so that both are pending and the second surely finds
# the first handled. Each ending is checked against the sound library's half-minute time-out
# (miniaudio's has none: it waits for ever).
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
"$TOOL" silent-server "$WORK/pulse-native" &
SERVER_PID=$!
trap 'kill "$SERVER_PID" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 1 100); do [ -S "$WORK/pulse-native" ] && break; sleep 0.1; done
[ -S "$WORK/pulse-native" ] || fail "the silent sound server did not start"
export PULSE_SERVER="unix:$WORK/pulse-native" ALSOFT_DRIVERS=pulse HOME="$WORK"
# On SFML 3 miniaudio asks the sound server first, and finds no ALSA device after it.
[ "${VANTROSK_AUDIO:-openal}" != miniaudio ] || export ALSA_CONFIG_PATH=/dev/null
lastTexture="Add texture sheet explosion.png: "

for case in none TERM TERM-TERM INT-TERM; do
    rm -rf "$WORK/run"
    start_game
    wait_log "$lastTexture" 60
    started=$(date +%s)
    case "$case" in
        none)
            wait_log "No audio device: the music is off." 20
            seconds=$(($(date +%s) - started))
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
        INT-TERM)
            kill -STOP "$GAME_PID"
            kill -INT "$GAME_PID"
            kill -TERM "$GAME_PID"
            kill -CONT "$GAME_PID"
            wait_exit 15
            # Killed by whichever of the two came second (130 SIGINT, 143 SIGTERM).
            [ "$EXIT_CODE" -eq 143 ] || [ "$EXIT_CODE" -eq 130 ] ||
                fail "SIGINT and SIGTERM: exit code $EXIT_CODE, not ended by the second signal"
            ;;
    esac
    [ "$case" = none ] || seconds=$(($(date +%s) - started))
    below "$seconds" 20 || fail "$case: $seconds s after the last texture"
    if [ "$case" != none ] && grep -qF "Start!" "$WORK/run/log.txt"; then
        fail "$case: start-up went on after the quit signal"
    fi
    [ ! -s "$WORK/stderr.txt" ] || ! grep -q "ERROR: AddressSanitizer\|runtime error" "$WORK/stderr.txt" ||
        fail "$case: sanitizer report"
    echo "$case: went on $seconds s after the last texture, exit code $EXIT_CODE"
done
echo "stalled_sound: OK"
