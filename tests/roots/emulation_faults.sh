#!/bin/sh
# The emulation's own faults (tests/roots/emulation.sh): from each way binfmt_misc can stand (not
# mounted; mounted without the qemu-aarch64 entry; with it disabled; with it enabled), a run that
# ends normally, fails or gets a signal leaves it exactly as it was, and aarch64 programs ran
# meanwhile; without the emulator or without binfmt_misc a run fails with one line naming what is
# missing. Changes the machine's binfmt_misc for a moment, under the emulation lock. Runs as root.
#   emulation_faults.sh AARCH64-PROGRAM   (a static aarch64 program that exits 0, or one the
#                                          machine runs through binfmt_misc: checked to run)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/emulation.sh"
program=$1
work=$(mktemp -d /tmp/vantrosk-emulation-faults.XXXXXX)
fail() { echo "FAIL: emulation faults: $*" >&2; exit 1; }
mkdir -p "$ROOTS_CACHE"
exec 7>"$ROOTS_CACHE/.emulation.lock"
flock 7
export EMULATION_LOCKED=yes
found=$(binfmt_state)
# However this check ends, binfmt_misc goes back to how it was found.
restore() {
    set_state "$found" || true
    rm -rf "$work"
    [ "$(binfmt_state)" = "$found" ] || echo "emulation faults: could not restore binfmt_misc to '$found'" >&2
}
trap restore EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# set_state STATE: binfmt_misc made to stand as STATE (a line of binfmt_state).
set_state() {
    case "$1" in
        "not mounted")
            [ ! -f "$BINFMT/$BINFMT_ENTRY" ] || echo -1 >"$BINFMT/$BINFMT_ENTRY"
            [ ! -f "$BINFMT/status" ] || umount "$BINFMT"
            ;;
        *)
            [ -f "$BINFMT/status" ] || mount -t binfmt_misc binfmt_misc "$BINFMT"
            case "$1" in
                *"no $BINFMT_ENTRY") [ ! -f "$BINFMT/$BINFMT_ENTRY" ] || echo -1 >"$BINFMT/$BINFMT_ENTRY" ;;
                *)
                    [ -f "$BINFMT/$BINFMT_ENTRY" ] || grep "^:$BINFMT_ENTRY:" "$BINFMT_CONF" | head -n1 >"$BINFMT/register"
                    case "$1" in
                        *"$BINFMT_ENTRY disabled") echo 0 >"$BINFMT/$BINFMT_ENTRY" ;;
                        *) echo 1 >"$BINFMT/$BINFMT_ENTRY" ;;
                    esac
                    ;;
            esac
            ;;
    esac
    [ "$(binfmt_state)" = "$1" ]
}

# One run: turns the emulation on, runs the aarch64 program, then ends as HOW says.
run() {
    sh -c 'here=$1; . "$here/lib.sh"; . "$here/emulation.sh"; trap emulation_off EXIT; trap "exit 143" TERM
        emulation_on; "$2" || exit 4; : >"$3"
        case "$4" in failure) exit 3 ;; signal) sleep 600 & s=$!; trap "kill $s; exit 143" TERM; wait $s ;; esac' sh "$here" "$program" "$work/ran" "$1" \
        >"$work/out.txt" 2>&1 &
    pid=$!
    if [ "$1" = signal ]; then
        for _ in $(seq 1 600); do [ -e "$work/ran" ] || [ ! -d "/proc/$pid" ] && break; sleep 0.1; done
        kill -TERM "$pid" 2>/dev/null || true
    fi
    status=0
    wait "$pid" || status=$?
    echo "$status"
}

for state in "not mounted" "mounted, enabled, no $BINFMT_ENTRY" "mounted, enabled, $BINFMT_ENTRY disabled" \
    "mounted, enabled, $BINFMT_ENTRY enabled"; do
    for how in exit failure signal; do
        set_state "$state" || fail "cannot make binfmt_misc stand as '$state'"
        rm -f "$work/ran"
        status=$(run "$how")
        [ -e "$work/ran" ] || { cat "$work/out.txt"; fail "$state, $how: the aarch64 program did not run"; }
        case "$how:$status" in
            exit:0 | failure:3 | signal:143) ;;
            *) cat "$work/out.txt"; fail "$state, $how: exit status $status" ;;
        esac
        left=$(binfmt_state)
        [ "$left" = "$state" ] || fail "$state, $how: binfmt_misc left as '$left'"
    done
done
echo "emulation faults: binfmt_misc left as found after a run that ends, fails or is signalled, from every state"

# Without the emulator, or where binfmt_misc cannot be mounted: one line, and a failure.
set_state "not mounted" || fail "cannot unmount binfmt_misc"
for case in "BINFMT_CONF=$work/none.conf|no qemu-user for aarch64" "BINFMT=$work/no-such-folder|binfmt_misc cannot be mounted"; do
    setting=${case%%|*} expected=${case#*|}
    status=0
    env "$setting" sh -c 'here=$1; . "$here/lib.sh"; . "$here/emulation.sh"; trap emulation_off EXIT; emulation_on' sh "$here" \
        >"$work/out.txt" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "$setting: the run did not fail"
    [ "$(wc -l <"$work/out.txt")" -eq 1 ] && grep -q "^emulation: $expected" "$work/out.txt" ||
        { cat "$work/out.txt"; fail "$setting: not the one line '$expected'"; }
    [ "$(binfmt_state)" = "not mounted" ] || fail "$setting: binfmt_misc left as '$(binfmt_state)'"
done
echo "emulation faults: without qemu-user or binfmt_misc the run fails with one line"
