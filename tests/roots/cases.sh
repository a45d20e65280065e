#!/bin/sh
# The player's cases in a throwaway copy of one clean root (bookworm, trixie or testing):
#   cases.sh SUITE TARBALL DEB NATIVE-GAME [ARCH]
# With ARCH (arm64) the root is of that architecture and its programs run under qemu-user, which
# the caller turns on (tests/roots/arm64.sh); the packages are then that architecture's.
# The tarball's game, unpacked into a folder whose name has spaces, finds every library, reaches
# the menu, takes a splash screenshot byte-identical to the natively built game's, plays silent
# with the no-device line when the root has no sound library, and quits with 0 on Escape; then
# apt installs the .deb from the root's own archive, and a new user's start through the desktop
# entry's Exec writes the log into that user's state folder, and vantrosk typed in a folder of the
# player's own files leaves them alone; in testing, the tarball's game plays through a PulseAudio
# server in the root. The game in the root draws to this machine's Xvfb through the bound X
# socket; xdotool types on it from outside. Runs as root
# (tests/roots/run.sh sees to it), so that the game's process in the root can be watched.
set -eu
[ $# -eq 4 ] || [ $# -eq 5 ] || { echo "usage: $0 SUITE TARBALL DEB NATIVE-GAME [ARCH]" >&2; exit 2; }
suite=$1
arch=${5:-}
tarball=$(readlink -f -- "$2")
deb=$(readlink -f -- "$3")
native=$(readlink -f -- "$4")
here=$(cd "$(dirname "$0")" && pwd)
SOURCE_DIR=$(cd "$here/../.." && pwd)
GAME=$native
export SOURCE_DIR GAME
. "$SOURCE_DIR/tests/e2e/lib.sh"
. "$here/lib.sh"
SOUND_PID=""
# stop_sound_server: ends the PulseAudio server of the sound case, if it runs.
stop_sound_server() {
    [ -n "$SOUND_PID" ] || return 0
    pkill -TERM -P "$SOUND_PID" 2>/dev/null || true
    kill "$SOUND_PID" 2>/dev/null || true
    wait "$SOUND_PID" 2>/dev/null || true
    SOUND_PID=""
}
roots_trap 'stop_sound_server; cleanup'
for file in "$tarball" "$deb" "$native"; do
    [ -f "$file" ] || fail "$suite: $file is missing"
done
step() { echo "roots $suite${arch:+ $arch}: $*"; }
noSound="No audio device: the music is off."

# root_game USERSPEC FOLDER COMMAND: starts COMMAND (a shell line) in the root's FOLDER as
# USERSPEC (uid:gid, or "" for root) in the background; log.txt is then looked for in FOLDER.
root_game() {
    GAME_WINDOW=""
    GAME_DIR="$R$2"
    (exec env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="${4:-/root}" LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" "$CHROOT" ${1:+--userspec=$1} "$R" sh -c "cd \"\$1\" && exec $3" sh "$2" \
        >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    GAME_PID=$!
}

start_x 640x480x24

# The native game's splash, the picture every other build must match.
start_game "$native"
splash_and_quit native
step "native game's splash taken"

(make_root "$suite" $arch) >"$WORK/root-path"  # in a subshell: the lock on the entry ends with it
copy_root "$(cat "$WORK/root-path")"
R=$COPY
mount_system "$R"

# No sound library in the root, so the silent start is what is tested.
sound=$(find "$R/usr/lib" "$R/lib" -name 'libasound.so*' -o -name 'libpulse.so*' -o -name 'libpipewire-*.so*' \
    -o -name 'libopenal.so*' 2>/dev/null | head -n1)
[ -z "$sound" ] || fail "$suite: the clean root has a sound library: ${sound#"$R"}"

# The tarball in a folder with spaces; its game is the ELF executable named vantrosk.
unpack="/opt/Vantrosk game folder"
mkdir -p "$R$unpack"
tar -xzf "$tarball" -C "$R$unpack" || fail "$suite: unpacking $tarball failed"
game=$(find "$R$unpack" -type f -name vantrosk | while IFS= read -r f; do
    [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] && echo "${f#"$R"}"; done | head -n1)
[ -n "$game" ] || fail "$suite: no vantrosk executable in $tarball"
in_root "$R" ldd "$game" >"$WORK/ldd.txt" 2>&1 || { cat "$WORK/ldd.txt"; fail "$suite: ldd failed on $game"; }
if grep -q 'not found' "$WORK/ldd.txt"; then
    cat "$WORK/ldd.txt"
    fail "$suite: the loader misses libraries of the tarball's game"
fi
# The game's own OpenAL is found through its RUNPATH ($ORIGIN/lib), resolved through /proc.
openal=$(awk '$1 == "libopenal.so.1" { print }' "$WORK/ldd.txt")
case "$openal" in
    *"=> $unpack/"*) ;;
    *) cat "$WORK/ldd.txt"; fail "$suite: libopenal.so.1 does not come from the tarball's folder: $openal" ;;
esac
step "ldd finds every library of $game, OpenAL beside it"

mkdir -p "$R/play"
root_game "" /play "\"$game\""
splash_and_quit tarball
cmp -s "$WORK/native.png" "$WORK/tarball.png" || fail "$suite: the tarball game's splash screenshot differs from the native game's"
grep -qF "$noSound" "$GAME_DIR/log.txt" || fail "$suite: no '$noSound' in the log of a root without sound"
step "tarball game: menu, splash screenshot equal to the native one, silent, Escape exits 0"
: >"$WORK/stderr.txt"
GAME_DIR="$WORK/no-game"  # a failure below shows no older game's log

# The .deb through apt, its dependencies from the root's own archive.
mkdir -p "$R/tmp/packages"
cp "$deb" "$R/tmp/packages/"
if ! in_root "$R" sh -c 'apt-get -q -o DPkg::Lock::Timeout=900 update &&
        cd /tmp/packages && apt-get -y -q -o DPkg::Lock::Timeout=900 install ./vantrosk_*.deb' \
        >"$WORK/apt.txt" 2>&1; then
    tail -n 30 "$WORK/apt.txt"
    fail "$suite: apt-get install ./${deb##*/} failed"
fi
step "apt-get install ./${deb##*/} succeeded"

# A new user starts the game the way the desktop does: the entry's Exec without field codes.
entry=$(grep -lE '^Exec=' "$R"/usr/share/applications/*vantrosk*.desktop 2>/dev/null | head -n1)
[ -n "$entry" ] || fail "$suite: the package installs no desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n1 | sed 's/ %[fFuUick]//g')
in_root "$R" useradd --create-home --shell /bin/sh player || fail "$suite: useradd failed"
ids=$(awk -F: '$1 == "player" { print $3 ":" $4 }' "$R/etc/passwd")
root_game "$ids" /home/player "$exec_line" /home/player
# The launcher changes into the state folder, where the log must appear.
GAME_DIR="$R/home/player/.local/state/vantrosk"
wait_log "StateMenu::Start()" 60
find_game_window
focus_game
tap Escape
wait_exit 30
[ "$EXIT_CODE" -eq 0 ] || fail "$suite: the desktop entry's game exited with $EXIT_CODE"
[ "$(stat -c %u "$GAME_DIR/log.txt")" = "${ids%%:*}" ] || fail "$suite: log.txt in the state folder is not the new user's"
step "new user through the desktop entry ($exec_line): log in ~/.local/state/vantrosk"

# Typed in a terminal in a folder of the player's own files: vantrosk on PATH is the launcher, so
# the log and the screenshot go to the state folder and the player's log.txt and screenshot.png
# stay as they are.
notes="$R/home/player/notes"
mkdir -p "$notes"
printf 'my own notes\n' | tee "$notes/log.txt" >/dev/null
cp "$SOURCE_DIR/resources/icons/vantrosk-16.png" "$notes/screenshot.png"
chown -R "$ids" "$notes"
root_game "$ids" /home/player/notes vantrosk /home/player
GAME_DIR="$R/home/player/.local/state/vantrosk"
wait_log "StateMenu::Start()" 60
find_game_window
focus_game
screenshot typed
tap Escape
wait_exit 30
[ "$EXIT_CODE" -eq 0 ] || fail "$suite: vantrosk typed in a terminal exited with $EXIT_CODE"
[ "$(cat "$notes/log.txt")" = "my own notes" ] || fail "$suite: vantrosk changed the player's log.txt"
cmp -s "$SOURCE_DIR/resources/icons/vantrosk-16.png" "$notes/screenshot.png" || fail "$suite: vantrosk changed the player's screenshot.png"
step "vantrosk typed in a folder of the player's files: they are untouched, the log in ~/.local/state/vantrosk"

# Sound through a PulseAudio server in the root (null sink): the tarball's OpenAL Soft takes its
# PulseAudio output, although libpulse's libsystemd leaves an error message behind when it loads.
if [ "$suite" = testing ]; then
    if ! in_root "$R" apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=900 pulseaudio \
        >"$WORK/apt-pulse.txt" 2>&1; then
        tail -n 30 "$WORK/apt-pulse.txt"
        fail "$suite: apt-get install pulseaudio failed"
    fi
    install -d -m 700 -o "${ids%%:*}" -g "${ids#*:}" "$R/tmp/player-run"
    (env -i PATH=/usr/bin:/bin HOME=/home/player XDG_RUNTIME_DIR=/tmp/player-run "$CHROOT" --userspec="$ids" "$R" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -L module-null-sink -L "module-native-protocol-unix socket=/tmp/player-run/native auth-anonymous=1" \
        >"$WORK/pulse.txt" 2>&1) &
    SOUND_PID=$!
    for _ in $(seq 1 100); do [ -S "$R/tmp/player-run/native" ] && break; sleep 0.1; done
    [ -S "$R/tmp/player-run/native" ] || { cat "$WORK/pulse.txt"; fail "$suite: the PulseAudio server did not start"; }
    mkdir -p "$R/home/player/sound"
    chown "$ids" "$R/home/player/sound"
    root_game "$ids" /home/player/sound \
        "env PULSE_SERVER=unix:/tmp/player-run/native ALSOFT_DRIVERS=pulse ALSOFT_LOGLEVEL=3 \"$game\"" /home/player
    GAME_DIR="$R/home/player/sound"
    splash_and_quit pulse
    if grep -F "$noSound" "$GAME_DIR/log.txt"; then
        grep -F ALSOFT "$WORK/stderr.txt" | head -n 20
        fail "$suite: no sound through the PulseAudio server"
    fi
    grep -qF 'Initialized backend "pulse"' "$WORK/stderr.txt" ||
        { grep -F ALSOFT "$WORK/stderr.txt" | head -n 20; fail "$suite: OpenAL Soft did not take its PulseAudio output"; }
    stop_sound_server
    step "tarball game: sound through PulseAudio (null sink)"
fi
step OK
