# Shared shell functions for the clean-root tests: minimal Debian roots made with debootstrap and
# cached, throwaway copies of them (overlayfs, else cp -a), and chroot runs with /proc, /dev, the
# X socket and whatever else they mount taken down again on exit, on failure and on a signal.
# Nothing is removed while anything is still mounted below it. The archive address and its
# keyring come from the machine's own apt sources (Debian's archive only). Runs as root
# (tests/roots/run.sh goes through sudo).
set -eu

roots_say() { echo "roots: $*" >&2; }
roots_die() { roots_say "$*"; exit 1; }

[ "$(id -u)" -eq 0 ] || roots_die "the clean-root tests run as root (tests/roots/run.sh goes through sudo)"
# The cache: XDG_CACHE_HOME counts only as an absolute path (as for scripts/libraries.sh), so no
# removal ever lands below the current folder. VANTROSK_ROOTS_CACHE, an absolute path, names it
# instead (for a build whose libraries have a cache of their own, tests/package/compare_builds.sh).
case "${VANTROSK_ROOTS_CACHE:-}" in
    /*) ROOTS_CACHE=$VANTROSK_ROOTS_CACHE ;;
    *) ROOTS_CACHE="" ;;
esac
[ -n "$ROOTS_CACHE" ] || case "${XDG_CACHE_HOME:-}" in
    /*) ROOTS_CACHE="$XDG_CACHE_HOME/vantrosk/roots" ;;
    *)
        case "${HOME:-}" in
            /*) ROOTS_CACHE="$HOME/.cache/vantrosk/roots" ;;
            *) roots_die "no cache folder: neither XDG_CACHE_HOME nor HOME is an absolute path" ;;
        esac
        ;;
esac
# The checkout, for its scripts: the caller sets "here" to this folder before sourcing this file.
ROOTS_SOURCE_DIR=$(cd "${here:?here must name tests/roots}/../.." && pwd)
# What a root holds beyond debootstrap's minimal base: Mesa's GL driver and the X and udev
# libraries a desktop always has. No SFML, cJSON, OpenAL or sound library.
ROOT_PACKAGES="libgl1-mesa-dri libgl1 libx11-6 libxrandr2 libudev1"
CHROOT=$(command -v chroot || echo /usr/sbin/chroot)  # in sbin, which a plain PATH may lack

# archive_source [APT-FOLDER [LISTS-FOLDER]]: "URI KEYRING" of the machine's main Debian archive,
# the first entry of a plain release suite (no "-updates" or "-security") in the source lists that
# the library script derives from deb822 and one-line apt sources alike, Debian's archive only
# (APT-FOLDER, default /etc/apt; LISTS-FOLDER, apt's lists). KEYRING is the entry's Signed-By
# file, or empty.
archive_source() {
    "$ROOTS_SOURCE_DIR/scripts/libraries.sh" sources "${1:-/etc/apt}" ${2:+"$2"} 2>/dev/null | awk '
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

# mounts_below DIR: the mount points at or below DIR (a real path), from /proc/self/mounts with
# its escapes (\040 for a space, \011, \012, \134) decoded, one a line.
mounts_below() {
    # The folder passes through the environment: awk -v would read its backslashes as escapes.
    ROOTS_BELOW="$1" awk '
        function decode(s,   out, i) {
            out = ""
            for (i = 1; i <= length(s); i++) {
                if (substr(s, i, 1) == "\\" && substr(s, i + 1, 3) ~ /^[0-7][0-7][0-7]$/) {
                    out = out sprintf("%c", substr(s, i + 1, 1) * 64 + substr(s, i + 2, 1) * 8 + substr(s, i + 3, 1))
                    i += 3
                } else out = out substr(s, i, 1)
            }
            return out
        }
        BEGIN { d = ENVIRON["ROOTS_BELOW"] }
        { m = decode($2); if (m == d || index(m, d "/") == 1) print m }' /proc/self/mounts
}

# remove_tree DIR: removes DIR, which these scripts made, after taking down any mount left below
# it (a killed debootstrap leaves its /proc and /sys there, a killed chroot run its X socket
# bind), deepest first. When a mount cannot be taken down, or anything is still mounted below DIR
# after that, DIR is left in place and the call fails: rm is never let near a mount (its
# --one-file-system does not stop at a bind mount from the same file system).
remove_tree() {
    [ -e "$1" ] || [ -L "$1" ] || return 0
    if [ -L "$1" ]; then
        rm -f -- "$1"
        return 0
    fi
    dir=$(realpath -e -- "$1") || { roots_say "cannot resolve $1: left in place"; return 1; }
    mounted=$(mounts_below "$dir" | sort -r)
    if [ -n "$mounted" ]; then
        while IFS= read -r m; do
            # A process still inside keeps a mount busy: the lazy unmount detaches it anyway.
            umount -- "$m" 2>/dev/null || umount -l -- "$m" ||
                { roots_say "could not unmount $m: $1 left in place"; return 1; }
        done <<EOF
$mounted
EOF
    fi
    mounted=$(mounts_below "$dir")
    if [ -n "$mounted" ]; then
        roots_say "$1 still has mounts below it ($(echo "$mounted" | tr '\n' ' ')): left in place"
        return 1
    fi
    rm -rf --one-file-system -- "$dir"
}

# roots_lock NAME: one maker of a cache entry at a time; a second waits, then finds it made.
# Held until the calling (sub)shell ends.
roots_lock() {
    mkdir -p "$ROOTS_CACHE"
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
# apt sources (lines separated by "|", upgraded to) and ROOT_INSTALL what apt installs after
# debootstrap (which cannot order the dependencies of many packages).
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
    # Under the lock, any folder still being made is a failed run's: removed, or nothing goes on.
    for stale in "$ROOTS_CACHE/.$name.making."*; do
        remove_tree "$stale" || roots_die "$name root: a failed run's $stale cannot be removed"
    done
    source=$(archive_source)
    [ -n "$source" ] || roots_die "$suite root: no Debian archive found in the apt sources"
    mirror=${source%% *}
    keyring=${source#* }
    [ -n "$keyring" ] || keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    [ -f "$keyring" ] || roots_die "$suite root: the archive keyring $keyring is missing"
    command -v debootstrap >/dev/null 2>&1 || [ -x /usr/sbin/debootstrap ] ||
        roots_die "$suite root: debootstrap is not installed (scripts/setup.sh --test installs it)"
    temp="$ROOTS_CACHE/.$name.making.$$"
    roots_say "making the $name root (debootstrap from the machine's archive)"
    log="$ROOTS_CACHE/$name.debootstrap.log"
    if ! env PATH="/usr/sbin:/sbin:$PATH" debootstrap --variant=minbase --keyring="$keyring" ${2:+--arch="$2"} \
        ${ROOT_PACKAGES:+--include="$(echo "$ROOT_PACKAGES" | tr ' ' ,)"} "$suite" "$temp" "$mirror" >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        remove_tree "$temp"
        roots_die "$name root: debootstrap failed (log: $log)"
    fi
    if host_allows_stale_indexes; then
        echo 'Acquire::Check-Valid-Until "false";' |
            tee "$temp/etc/apt/apt.conf.d/99vantrosk-valid-until" >/dev/null
    fi
    if [ -n "${ROOT_SOURCES:-}" ]; then
        echo "$ROOT_SOURCES" | tr '|' '\n' >"$temp/etc/apt/sources.list"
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
    echo "$recipe" | tee "$temp/.vantrosk-root" >/dev/null
    remove_tree "$target" || roots_die "$name root: the old $target cannot be removed"
    mv -- "$temp" "$target"
    echo "$target"
}

# Mounts made by this shell, newest first, and copies to remove; taken down by roots_cleanup.
ROOTS_MOUNTS=""
ROOTS_COPIES=""

roots_mount() {
    # roots_mount TARGET MOUNT-ARGS...: mounts and records TARGET for the cleanup.
    target=$1
    shift
    mount "$@" "$target" || return 1
    ROOTS_MOUNTS="$target
$ROOTS_MOUNTS"
}

# roots_unmount_all: takes down the mounts this shell made; says which could not be.
roots_unmount_all() {
    if [ -n "$ROOTS_MOUNTS" ]; then
        while IFS= read -r m; do
            [ -n "$m" ] || continue
            # A process still inside keeps a mount busy: the lazy unmount detaches it anyway.
            umount -- "$m" 2>/dev/null || umount -l -- "$m" || roots_say "could not unmount $m"
        done <<EOF
$ROOTS_MOUNTS
EOF
    fi
    ROOTS_MOUNTS=""
}

# roots_cleanup: the mounts, then the copies; a copy with anything still mounted below it stays.
roots_cleanup() {
    roots_unmount_all
    if [ -n "$ROOTS_COPIES" ]; then
        while IFS= read -r c; do
            [ -n "$c" ] || continue
            remove_tree "$c" || roots_say "$c left in place"
        done <<EOF
$ROOTS_COPIES
EOF
    fi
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
        rm -rf "$base/root"
        cp -a "$1" "$base/root" || roots_die "copying $1 failed"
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
        mknod -m 666 "$r/dev/$1" c "$2" "$3" || roots_die "making /dev/$1 in $r failed"
    done
    mkdir -p "$r/dev/pts" "$r/dev/shm"
    roots_mount "$r/dev/pts" -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts ||
        roots_die "mounting /dev/pts in $r failed"
    ln -s pts/ptmx "$r/dev/ptmx"
    ln -s /proc/self/fd "$r/dev/fd"
    roots_mount "$r/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev tmpfs || roots_die "mounting /dev/shm in $r failed"
    if [ -d /tmp/.X11-unix ]; then
        mkdir -p "$r/tmp/.X11-unix"
        roots_mount "$r/tmp/.X11-unix" --bind /tmp/.X11-unix || roots_die "binding the X socket into $r failed"
    fi
}

# in_root ROOT COMMAND...: runs COMMAND in ROOT as root, with a plain environment (no host
# variables such as ALSOFT_DRIVERS reach it); DISPLAY passes when set.
in_root() {
    r=$1
    shift
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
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

# splash_and_quit NAME: for the cases that also source tests/e2e/lib.sh: waits for the menu of the
# game in the root, keeps a screenshot of the splash as $WORK/NAME.png, quits with Escape and
# checks the exit code.
splash_and_quit() {
    wait_log "StateMenu::Start()" 60
    find_game_window
    focus_game
    sleep 0.5
    screenshot "$1"
    tap Escape
    wait_exit 30
    [ "$EXIT_CODE" -eq 0 ] || fail "$1: exit code $EXIT_CODE after Escape"
}
