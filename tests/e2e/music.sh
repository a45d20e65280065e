#!/bin/sh
# Music: the sound library's output writes the mix to a wave file (OpenAL Soft's wave writer on
# SFML 2; on SFML 3, miniaudio plays to ALSA's default device, made a file writer); the capture
# is not silent and the music is still playing after the track's 32 seconds, so it loops.
. "$(dirname "$0")/lib.sh"
start_x 640x480x24
if [ "${VANTROSK_AUDIO:-openal}" = miniaudio ]; then
    printf 'pcm.!default {\n    type file\n    slave.pcm "null"\n    file "%s"\n    format "wav"\n}\n' \
        "$WORK/capture.wav" > "$WORK/asound.conf"
    export ALSA_CONFIG_PATH="$VANTROSK_ALSA_CONF:$WORK/asound.conf"
else
    printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$WORK/capture.wav" > "$WORK/alsoft.conf"
    export ALSOFT_CONF="$WORK/alsoft.conf"
    export ALSOFT_DRIVERS=wave
fi
start_game
game_window >/dev/null
wait_log "StateMenu::Start()"
sleep 36
tap Escape
wait_exit 15
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
[ -s "$WORK/capture.wav" ] || fail "no capture written"
set -- $("$TOOL" wave "$WORK/capture.wav")
echo "captured ${1}s, rms of the last 2 s $2, overall $3"
at_least "$1" 34 || fail "capture is only ${1}s long"
at_least "$2" 0.02 || fail "silent after the track's length (rms $2)"
at_least "$3" 0.02 || fail "capture is silent (rms $3)"
echo "music: OK"
