#!/bin/sh
# What the tarball's launcher says where the loader would refuse the game, in throwaway copies of
# clean roots: Debian 11 (its GNU C library, 2.31, is older than the game needs) and Debian 12
# without libgl1 (no OpenGL driver). A new user starts the launcher in a pseudo-terminal (the one
# line and its advice, exit 1, no loader message, no state folder made) and without a terminal or
# display, as a menu would (the same, and the line in the state folder's log.txt).
#   refusals.sh TARBALL
# Runs as root (tests/roots/run.sh sees to it); the roots are cached like the others.
set -eu
[ $# -eq 1 ] || { echo "usage: $0 TARBALL" >&2; exit 2; }
tarball=$(readlink -f -- "$1")
here=$(cd "$(dirname "$0")" && pwd)
SOURCE_DIR=$(cd "$here/../.." && pwd)
export SOURCE_DIR
. "$SOURCE_DIR/tests/e2e/lib.sh"
. "$here/lib.sh"
roots_trap cleanup
[ -f "$tarball" ] || fail "$tarball is missing"
step() { echo "roots refusals: $*"; }

# as_player ROOT COMMAND...: COMMAND in ROOT as the user "player", in a plain environment.
as_player() {
    r=$1
    shift
    env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/home/player LANG=C.UTF-8 \
        "$CHROOT" --userspec="$ids" "$r" "$@"
}

# refusal NAME ROOT SETUP LINE ADVICE: in a copy of ROOT, after the shell line SETUP (run with
# $R set), the tarball's launcher says LINE and a line with ADVICE, and nothing of the loader's.
refusal() {
    name=$1
    copy_root "$2"
    R=$COPY
    mount_system "$R"
    eval "$3"
    unpack="/opt/Vantrosk game"
    mkdir -p "$R$unpack"
    tar -xzf "$tarball" -C "$R$unpack" || fail "$name: unpacking $tarball failed"
    launcher=$(cd "$R" && find "./${unpack#/}" -name vantrosk-launcher | head -n1 | sed 's|^\.||')
    [ -n "$launcher" ] || fail "$name: no vantrosk-launcher in $tarball"
    in_root "$R" useradd --create-home --shell /bin/sh player || fail "$name: useradd failed"
    ids=$(awk -F: '$1 == "player" { print $3 ":" $4 }' "$R/etc/passwd")
    line=$(eval "echo \"$4\"")

    # In a terminal: the lines, and nothing made.
    status=0
    as_player "$R" script -qec "cd && exec '$launcher'" /dev/null >"$WORK/$name-terminal.txt" 2>&1 || status=$?
    [ "$status" -eq 1 ] || { cat "$WORK/$name-terminal.txt"; fail "$name: exit status $status in a terminal, not 1"; }
    grep -qF "vantrosk: $line" "$WORK/$name-terminal.txt" || { cat "$WORK/$name-terminal.txt"; fail "$name: no '$line'"; }
    grep -qF "$5" "$WORK/$name-terminal.txt" || { cat "$WORK/$name-terminal.txt"; fail "$name: no '$5'"; }
    if grep -E 'not found|cannot open shared object|error while loading' "$WORK/$name-terminal.txt"; then
        fail "$name: the loader's own message reached the player"
    fi
    [ ! -e "$R/home/player/.local/state" ] || fail "$name: the launcher made a state folder"

    # As from a menu: no terminal, no display; the line also in the state folder's log.txt.
    status=0
    as_player "$R" sh -c 'cd && exec "$1"' sh "$launcher" </dev/null >"$WORK/$name-menu.txt" 2>&1 || status=$?
    [ "$status" -eq 1 ] || { cat "$WORK/$name-menu.txt"; fail "$name: exit status $status from a menu, not 1"; }
    grep -qF "vantrosk: $line" "$WORK/$name-menu.txt" || { cat "$WORK/$name-menu.txt"; fail "$name: no '$line' from a menu"; }
    log="$R/home/player/.local/state/vantrosk/log.txt"
    [ "$(head -n1 "$log" 2>/dev/null)" = "$line" ] || fail "$name: the state folder's log.txt does not say '$line'"
    step "$name: '$line'"
}

(make_root bullseye) >"$WORK/bullseye-root"
(make_root bookworm) >"$WORK/bookworm-root"

# The floor the tarball's launcher checks and the root's C library, each read where it is.
refusal glibc "$(cat "$WORK/bullseye-root")" \
    'libc=$(in_root "$R" getconf GNU_LIBC_VERSION | sed "s/^glibc //")
     [ "$libc" = 2.31 ] || fail "glibc: the Debian 11 root has glibc $libc"' \
    'Vantrosk needs the GNU C library $(sed -n "s/^floor=//p" "$R$launcher") or newer; this system has $libc.' \
    "Update the system"
# Without libgl1: the rest of Mesa stays, only the loader's libGL.so.1 is gone.
refusal opengl "$(cat "$WORK/bookworm-root")" \
    'in_root "$R" dpkg --purge --force-depends libgl1 >"$WORK/purge.txt" 2>&1 || { cat "$WORK/purge.txt"; fail "opengl: removing libgl1 failed"; }' \
    'Vantrosk needs an OpenGL driver (libGL.so.1), which this system lacks.' \
    "libgl1 on Debian and Ubuntu, mesa-libGL on Fedora"
echo "roots refusals: OK"
