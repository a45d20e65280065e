# Shared shell functions for running 64-bit ARM programs on this machine with qemu-user: the
# kernel's binfmt_misc passes every aarch64 ELF file to qemu-aarch64-static. emulation_on mounts
# binfmt_misc and registers or enables the qemu-aarch64 entry only when they are not so already,
# and emulation_off undoes exactly that much, so the machine is left as it was found; the caller
# runs emulation_off on every exit (the EXIT trap). Without qemu-user or binfmt_misc the run fails
# with one line that says what is missing. Runs as root.
BINFMT=${BINFMT:-/proc/sys/fs/binfmt_misc}
BINFMT_ENTRY=qemu-aarch64
# The registration qemu-user-static ships; its F flag opens the emulator now, so that it runs
# inside roots that do not have it.
BINFMT_CONF=${BINFMT_CONF:-/usr/lib/binfmt.d/qemu-aarch64.conf}
BINFMT_UNDO=""  # what emulation_on did, newest first: entry-registered, entry-enabled, status-enabled, mounted

emulation_fail() {
    echo "emulation: $*" >&2
    exit 1
}

# emulation_on: aarch64 programs run; a second run on the machine waits for the first one's end
# (the registration is the machine's, one for all), with the lock on descriptor 7 until exit;
# EMULATION_LOCKED=yes says that the caller holds it already.
emulation_on() {
    [ -f "$BINFMT_CONF" ] && [ -x "$(sed -n 's/^:[^:]*:[^:]*:[^:]*:[^:]*:[^:]*:\([^:]*\):.*/\1/p' "$BINFMT_CONF")" ] ||
        emulation_fail "no qemu-user for aarch64 ($BINFMT_CONF and its emulator): install qemu-user-static (scripts/setup.sh --test)"
    if [ "${EMULATION_LOCKED:-}" != yes ]; then
        mkdir -p "${ROOTS_CACHE:?}"
        exec 7>"$ROOTS_CACHE/.emulation.lock"
        flock 7
    fi
    if [ ! -f "$BINFMT/status" ]; then
        mount -t binfmt_misc binfmt_misc "$BINFMT" 2>/dev/null ||
            emulation_fail "binfmt_misc cannot be mounted at $BINFMT (no kernel support, or no permission): aarch64 programs cannot run here"
        BINFMT_UNDO="mounted"
    fi
    if [ "$(cat "$BINFMT/status")" != enabled ]; then
        echo 1 >"$BINFMT/status" || emulation_fail "binfmt_misc is disabled and cannot be enabled"
        BINFMT_UNDO="status-enabled $BINFMT_UNDO"
    fi
    if [ ! -f "$BINFMT/$BINFMT_ENTRY" ]; then
        # The file's one line, with its \x escapes, is what the kernel reads.
        grep "^:$BINFMT_ENTRY:" "$BINFMT_CONF" | head -n1 >"$BINFMT/register" ||
            emulation_fail "registering $BINFMT_ENTRY with binfmt_misc failed"
        BINFMT_UNDO="entry-registered $BINFMT_UNDO"
    elif [ "$(head -n1 "$BINFMT/$BINFMT_ENTRY")" != enabled ]; then
        echo 1 >"$BINFMT/$BINFMT_ENTRY" || emulation_fail "enabling $BINFMT_ENTRY in binfmt_misc failed"
        BINFMT_UNDO="entry-enabled $BINFMT_UNDO"
    fi
    [ -f "$BINFMT/$BINFMT_ENTRY" ] && [ "$(head -n1 "$BINFMT/$BINFMT_ENTRY")" = enabled ] ||
        emulation_fail "$BINFMT_ENTRY is not enabled in binfmt_misc"
}

# emulation_off: undoes what emulation_on did, newest first; says what it could not undo.
emulation_off() {
    for step in $BINFMT_UNDO; do
        case "$step" in
            entry-registered) echo -1 >"$BINFMT/$BINFMT_ENTRY" || echo "emulation: could not remove $BINFMT_ENTRY" >&2 ;;
            entry-enabled) echo 0 >"$BINFMT/$BINFMT_ENTRY" || echo "emulation: could not disable $BINFMT_ENTRY" >&2 ;;
            status-enabled) echo 0 >"$BINFMT/status" || echo "emulation: could not disable binfmt_misc" >&2 ;;
            mounted) umount "$BINFMT" || umount -l "$BINFMT" || echo "emulation: could not unmount $BINFMT" >&2 ;;
        esac
    done
    BINFMT_UNDO=""
}

# binfmt_state: one line of how binfmt_misc stands (mounted or not, the entry's state), for the
# check that a run leaves it as it found it.
binfmt_state() {
    if [ ! -f "$BINFMT/status" ]; then
        echo "not mounted"
    elif [ -f "$BINFMT/$BINFMT_ENTRY" ]; then
        echo "mounted, $(cat "$BINFMT/status"), $BINFMT_ENTRY $(head -n1 "$BINFMT/$BINFMT_ENTRY")"
    else
        echo "mounted, $(cat "$BINFMT/status"), no $BINFMT_ENTRY"
    fi
}
