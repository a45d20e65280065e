# Shared shell functions for the clean-root tests: minimal Debian roots made with debootstrap and
# cached, throwaway copies of them (overlayfs, else cp -a), and chroot runs with /proc, /dev, the
# X socket and whatever else they mount taken down again on exit, on failure and on a signal.
# The archive address and its keyring come from the machine's own apt sources.
set -eu

ROOTS_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/vantrosk/roots"
# The checkout, for its scripts: the caller sets "here" to this folder before sourcing this file.
ROOTS_SOURCE_DIR=$(cd "${here:?here must name tests/roots}/../.." && pwd)
# What a root holds beyond debootstrap's minimal base: Mesa's GL driver and the X and udev
# libraries a desktop always has. No SFML, cJSON, OpenAL or sound library.
ROOT_PACKAGES="libgl1-mesa-dri libgl1 libx11-6 libxrandr2 libudev1"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
CHROOT=$(command -v chroot || echo /usr/sbin/chroot)  # in sbin, which a plain PATH may lack

roots_say() { echo "roots: $*" >&2; }
roots_die() { roots_say "$*"; exit 1; }

# archive_source [APT-FOLDER]: "URI KEYRING" of the machine's main Debian archive, the first entry
# of a plain release suite (no "-updates" or "-security") in the source lists that the library
# script derives from deb822 and one-line apt sources alike (APT-FOLDER, default /etc/apt).
# KEYRING is the entry's Signed-By file, or empty.
archive_source() {
    "$ROOTS_SOURCE_DIR/scripts/libraries.sh" sources "${1:-/etc/apt}" 2>/dev/null | awk '
        $1 != "deb-src" { next }
        {
            keyring = ""; i = 2
            if ($2 ~ /^\[signed-by=/) { keyring = $2; sub(/^\[signed-by=/, "", keyring); sub(/\]$/, "", keyring); i = 3 }
            if ($(i + 1) !~ /-/) { print $i " " keyring; exit }
        }'
}

# host_allows_stale_indexes: the machine's apt accepts indexes past their Valid-Until date.
host_allows_stale_indexes() {
    apt-config dump 2>/dev/null | grep -qi '^Acquire::Check-Valid-Until "\(false\|0\|no\)";'
}

# remove_tree DIR: removes DIR, which this script made, after taking down any mount left below it
# (a killed debootstrap leaves its /proc and /sys there); rm never crosses into another file
# system, so nothing of the host is reached through a mount.
remove_tree() {
    [ -e "$1" ] || return 0
    awk -v d="$1/" 'index($2 "/", d) == 1 { print $2 }' /proc/self/mounts | sort -r |
        while IFS= read -r m; do $SUDO umount -l "$m" || true; done
    $SUDO rm -rf --one-file-system "$1"
}

# roots_lock NAME: one maker of a cache entry at a time; a second waits, then finds it made.
# Held until the calling (sub)shell ends.
roots_lock() {
    $SUDO mkdir -p "$ROOTS_CACHE"
    exec 8>"$ROOTS_CACHE/.$1.lock"
    flock 8
}

# make_root SUITE [ARCH]: the cached clean root of SUITE, made when missing; prints its folder. It
# is made in a temporary folder beside the cache entry and renamed when complete, so a failed step
# leaves no half-made entry. The root's apt gets the host's Valid-Until leniency and fresh package
# lists. With ARCH (a Debian architecture other than the machine's, such as arm64) the root is of
# that architecture, in the entry SUITE-ARCH; its programs run under qemu-user, which the caller
# turns on first (tests/roots/emulation.sh). ROOT_ENTRY names the entry instead, for a root with
# other packages (scripts/build-root.sh): ROOT_PACKAGES may then be empty, ROOT_SOURCES gives its
# apt sources and ROOT_INSTALL what apt installs after debootstrap (which cannot order the
# dependencies of many packages).
make_root() {
    suite=$1
    name=${ROOT_ENTRY:-$suite${2:+-$2}}
    target="$ROOTS_CACHE/$name"
    recipe="debootstrap minbase $suite${2:+ $2}: $ROOT_PACKAGES${ROOT_SOURCES:+; $ROOT_SOURCES}${ROOT_INSTALL:+; apt: $ROOT_INSTALL}"
    roots_lock "$name"
    if [ -f "$target/.vantrosk-root" ] && [ "$(cat "$target/.vantrosk-root")" = "$recipe" ]; then
        echo "$target"
        return 0
    fi
    source=$(archive_source)
    [ -n "$source" ] || roots_die "$suite root: no Debian archive found in the apt sources"
    mirror=${source%% *}
    keyring=${source#* }
    [ -n "$keyring" ] || keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    [ -f "$keyring" ] || roots_die "$suite root: the archive keyring $keyring is missing"
    command -v debootstrap >/dev/null 2>&1 || [ -x /usr/sbin/debootstrap ] ||
        roots_die "$suite root: debootstrap is not installed (scripts/setup.sh --test installs it)"
    # Under the lock, any folder still being made is a failed run's: removed.
    for stale in "$ROOTS_CACHE/.$name.making."*; do remove_tree "$stale"; done
    temp="$ROOTS_CACHE/.$name.making.$$"
    roots_say "making the $name root (debootstrap from the machine's archive)"
    log="$ROOTS_CACHE/$name.debootstrap.log"
    if ! $SUDO env PATH="/usr/sbin:/sbin:$PATH" debootstrap --variant=minbase --keyring="$keyring" ${2:+--arch="$2"} \
        ${ROOT_PACKAGES:+--include="$(echo "$ROOT_PACKAGES" | tr ' ' ,)"} "$suite" "$temp" "$mirror" >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        remove_tree "$temp"
        roots_die "$name root: debootstrap failed (log: $log)"
    fi
    if host_allows_stale_indexes; then
        echo 'Acquire::Check-Valid-Until "false";' |
            $SUDO tee "$temp/etc/apt/apt.conf.d/99vantrosk-valid-until" >/dev/null
    fi
    # ROOT_SOURCES, when set, is the root's sources.list (its lines separated by "|"), upgraded to.
    if [ -n "${ROOT_SOURCES:-}" ]; then
        echo "$ROOT_SOURCES" | tr '|' '\n' | $SUDO tee "$temp/etc/apt/sources.list" >/dev/null
    fi
    # Package lists, so that apt in a copy installs from the root's own archive at once.
    if ! with_mounts "$temp" sh -c 'apt-get -q -o DPkg::Lock::Timeout=900 update &&
            { [ -z "$1" ] || apt-get -q -y -o DPkg::Lock::Timeout=900 upgrade; } &&
            { [ -z "$2" ] || apt-get -q -y -o DPkg::Lock::Timeout=900 install --no-install-recommends $2; }' \
            sh "${ROOT_SOURCES:-}" "${ROOT_INSTALL:-}" >"$log.update" 2>&1; then
        tail -n 20 "$log.update" >&2
        remove_tree "$temp"
        roots_die "$name root: apt-get update${ROOT_SOURCES:+, upgrade}${ROOT_INSTALL:+, install} in the new root failed (log: $log.update)"
    fi
    echo "$recipe" | $SUDO tee "$temp/.vantrosk-root" >/dev/null
    remove_tree "$target"
    $SUDO mv "$temp" "$target"
    echo "$target"
}

# Mounts made by this shell, newest first, and copies to remove; taken down by roots_cleanup.
ROOTS_MOUNTS=""
ROOTS_COPIES=""

roots_mount() {
    # roots_mount TARGET MOUNT-ARGS...: mounts and records TARGET for the cleanup.
    target=$1
    shift
    $SUDO mount "$@" "$target" || return 1
    ROOTS_MOUNTS="$target
$ROOTS_MOUNTS"
}

roots_unmount_all() {
    printf '%s\n' "$ROOTS_MOUNTS" | while IFS= read -r m; do
        [ -n "$m" ] || continue
        # A process still inside keeps a mount busy: the lazy unmount detaches it anyway.
        $SUDO umount "$m" 2>/dev/null || $SUDO umount -l "$m" || echo "roots: could not unmount $m" >&2
    done
    ROOTS_MOUNTS=""
}

roots_cleanup() {
    roots_unmount_all
    printf '%s\n' "$ROOTS_COPIES" | while IFS= read -r c; do
        [ -n "$c" ] || continue
        # Only a folder with no mount left below it is removed, so nothing of the host is reached.
        if grep -qF " $c" /proc/self/mounts; then
            echo "roots: $c still has mounts; left in place" >&2
        else
            $SUDO rm -rf --one-file-system "$c"
        fi
    done
    ROOTS_COPIES=""
}

# roots_trap [EXTRA]: the cleanup on exit and on a signal (after EXTRA, a command of the caller).
roots_trap() {
    ROOTS_EXTRA="${1:-:}"
    trap 'eval "$ROOTS_EXTRA"; roots_cleanup' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

# copy_root ROOT: a throwaway copy of ROOT, writable, removed by the cleanup, in $COPY. (Not to be
# called in a command substitution: the cleanup must learn of its mount.)
copy_root() {
    base=$(mktemp -d /tmp/vantrosk-root.XXXXXX)
    ROOTS_COPIES="$base
$ROOTS_COPIES"
    mkdir -p "$base/upper" "$base/work" "$base/root"
    if roots_mount "$base/root" -t overlay overlay \
        -o "lowerdir=$1,upperdir=$base/upper,workdir=$base/work" 2>/dev/null; then
        COPY="$base/root"
    else
        roots_say "no overlayfs here: copying the root"
        $SUDO rm -rf "$base/root"
        $SUDO cp -a "$1" "$base/root" || roots_die "copying $1 failed"
        COPY="$base/root"
    fi
}

# mount_system ROOT: /proc (the loader resolves $ORIGIN through it), a private /dev with the
# usual nodes, /dev/pts for apt and /dev/shm, and the host's X socket folder.
mount_system() {
    r=$1
    roots_mount "$r/proc" -t proc proc || roots_die "mounting /proc in $r failed"
    roots_mount "$r/dev" -t tmpfs -o mode=0755,nosuid tmpfs || roots_die "mounting /dev in $r failed"
    for node in "null 1 3" "zero 1 5" "full 1 7" "random 1 8" "urandom 1 9" "tty 5 0"; do
        set -- $node
        $SUDO mknod -m 666 "$r/dev/$1" c "$2" "$3" || roots_die "making /dev/$1 in $r failed"
    done
    $SUDO mkdir -p "$r/dev/pts" "$r/dev/shm"
    roots_mount "$r/dev/pts" -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts ||
        roots_die "mounting /dev/pts in $r failed"
    $SUDO ln -s pts/ptmx "$r/dev/ptmx"
    $SUDO ln -s /proc/self/fd "$r/dev/fd"
    roots_mount "$r/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs || roots_die "mounting /dev/shm in $r failed"
    if [ -d /tmp/.X11-unix ]; then
        $SUDO mkdir -p "$r/tmp/.X11-unix"
        roots_mount "$r/tmp/.X11-unix" --bind /tmp/.X11-unix || roots_die "binding the X socket into $r failed"
    fi
}

# in_root ROOT COMMAND...: runs COMMAND in ROOT as root, with a plain environment (no host
# variables such as ALSOFT_DRIVERS reach it); DISPLAY passes when set.
in_root() {
    r=$1
    shift
    $SUDO env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive ${DISPLAY:+DISPLAY=$DISPLAY} "$CHROOT" "$r" "$@"
}

# with_mounts ROOT COMMAND...: COMMAND in ROOT with the system mounts, taken down afterwards.
with_mounts() {
    (
        roots_trap
        mount_system "$1"
        in_root "$@"
    )
}
