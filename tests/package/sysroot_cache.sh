#!/bin/sh
# The sysroot script's cache (scripts/sysroot.sh): a run ended by a signal while it unpacks leaves
# no sysroot entry and no temporary folder; one killed outright leaves a temporary folder that the
# next run removes (a folder of that name without its mark stops the run and stays); that run makes a complete sysroot whose absolute links are all made relative
# (libz.so among them, which must resolve inside it); a cache folder whose path holds a space is
# refused in one line. Runs on a copy of the real cache's package
# lists and fetched packages, so nothing is downloaded, in the temporary folder, which may be on
# another file system than the cache.
#   sysroot_cache.sh SYSROOT    a complete sysroot of scripts/sysroot.sh arm64
set -eu
unset VANTROSK_SYSROOTS_CACHE
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/sysroot.sh"
real=$(dirname "$1")
work=$(mktemp -d /tmp/vantrosk-sysroot-cache.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: sysroot cache: $*" >&2; exit 1; }
cache="$work/home/vantrosk/sysroots"
mkdir -p "$cache"
# Hard links where the temporary folder is on the cache's file system, a copy where it is not (a
# tmpfs /tmp, as on Debian 13).
link=-al
[ "$(stat -c %d "$real")" = "$(stat -c %d "$work")" ] || link=-a
cp "$link" "$real/apt-arm64" "$cache/apt-arm64"
entries() { find "$cache" -mindepth 1 -maxdepth 1 -name 'bookworm-arm64-*' | wc -l; }
temps() { find "$cache" -mindepth 1 -maxdepth 1 -name '.making-*' | wc -l; }

# A signal while it unpacks: the trap takes the temporary folder away.
XDG_CACHE_HOME="$work/home" "$script" arm64 >"$work/out" 2>"$work/err" &
run=$!
for _ in $(seq 1 600); do
    [ -n "$(find "$cache" -mindepth 2 -maxdepth 2 -path '*/.making-*/usr' 2>/dev/null)" ] && break
    [ -d "/proc/$run" ] || break
    sleep 0.05
done
[ "$(temps)" -eq 1 ] || { cat "$work/err"; fail "no unpacking was seen to interrupt"; }
kill -TERM "$run"
status=0
wait "$run" || status=$?
[ "$status" -ne 0 ] || fail "a run ended by a signal exited 0"
[ "$(entries)" -eq 0 ] && [ "$(temps)" -eq 0 ] || fail "a signalled run left $(ls -A "$cache")"
echo "ok: a signalled run leaves no entry and no temporary folder"

# A folder of a temporary folder's name that the script did not make (no mark) stops the run
# and is left whole.
mkdir -p "$cache/.making-arm64-2"
: >"$cache/.making-arm64-2/mine"
if XDG_CACHE_HOME="$work/home" "$script" arm64 >"$work/out" 2>"$work/err"; then
    fail "a run went on past a folder it did not make"
fi
grep -q "was not made by this script" "$work/err" || fail "the refusal does not say why: $(cat "$work/err")"
[ -f "$cache/.making-arm64-2/mine" ] || fail "a folder the script did not make was removed"
rm -rf "$cache/.making-arm64-2"
echo "ok: a folder the script did not make stops it and stays"

# What a killed run leaves (its marked temporary folder with files) goes with the next run, which
# completes.
mkdir -p "$cache/.making-arm64-1/usr/lib"
: >"$cache/.making-arm64-1/.made-by-sysroot"
: >"$cache/.making-arm64-1/usr/lib/half-made"
XDG_CACHE_HOME="$work/home" "$script" arm64 >"$work/out" 2>"$work/err" || { cat "$work/err"; fail "the second run failed"; }
made=$(cat "$work/out")
[ "$(temps)" -eq 0 ] || fail "the killed run's temporary folder is still there"
[ "$(entries)" -eq 1 ] && [ -f "$made/.complete" ] || fail "no complete entry: $(ls -A "$cache")"
[ "${made##*/}" = "${1##*/}" ] || fail "the same packages gave another key: ${made##*/}, not ${1##*/}"
absolute=$(find "$made" -type l -lname '/*' | head -n 3)
[ -z "$absolute" ] || fail "absolute links are left: $absolute"
[ -f "$(readlink -f "$made/usr/lib/aarch64-linux-gnu/libz.so")" ] &&
    case "$(readlink -f "$made/usr/lib/aarch64-linux-gnu/libz.so")" in "$made"/*) true ;; *) false ;; esac ||
    fail "libz.so does not resolve inside the sysroot"
echo "ok: a killed run's leftovers go, and the sysroot is complete with relative links"

# A cache folder with a space: refused, saying so, before anything is made.
status=0
VANTROSK_SYSROOTS_CACHE="$work/with space" "$script" arm64 >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] || fail "a cache folder with a space was taken"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "holds a space" "$work/err" || fail "not one line naming the space: $(cat "$work/err")"
[ ! -e "$work/with space" ] || fail "the refused cache folder was made"
echo "ok: a cache folder whose path holds a space is refused in one line"
