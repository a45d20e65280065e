#!/bin/sh
# The library script removes only folders it made itself: a folder in its cache that lacks the
# script's mark (a person's or another program's) stops it and is left whole, and a cache folder
# that would not be absolute is refused before anything is written. Runs on a copy of the real
# cache's package lists and sources, so nothing is downloaded.
#   library_cache.sh PREFIX    a complete prefix of scripts/libraries.sh linux
set -eu
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/libraries.sh"
real=$(dirname "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# A cache with the real package lists and every source but SFML's, whose fetch folder holds a
# file the script did not make.
cache="$work/home/vantrosk/libraries"
mkdir -p "$cache/sources/.fetch-libsfml"
cp -a "$real/apt" "$cache/apt"
for s in "$real/sources/"*; do
    case "${s##*/}" in libsfml_*) ;; *) cp -al "$s" "$cache/sources/" ;; esac
done
echo "a player's notes" >"$cache/sources/.fetch-libsfml/notes.txt"
if XDG_CACHE_HOME="$work/home" "$script" linux >"$work/out" 2>"$work/err"; then
    fail "the script went on past a folder it did not make"
fi
grep -qF "$cache/sources/.fetch-libsfml was not made by this script" "$work/err" ||
    fail "the refusal does not name the folder: $(tail -n 3 "$work/err")"
[ "$(cat "$cache/sources/.fetch-libsfml/notes.txt" 2>/dev/null)" = "a player's notes" ] ||
    fail "the script removed a file it did not make"
[ -z "$(ls "$cache" | grep -v '^apt$\|^sources$\|^lock$')" ] || fail "the script made more: $(ls "$cache")"
echo "ok: an unmarked folder in the cache stops the script and stays"

# No absolute cache folder: a relative XDG_CACHE_HOME without HOME must not put the cache (and
# its removals) below the checkout.
mkdir "$work/run"
if (cd "$work/run" && env -u HOME XDG_CACHE_HOME=relative "$script" linux >"$work/out" 2>"$work/err"); then
    fail "the script ran without an absolute cache folder"
fi
grep -qF "neither XDG_CACHE_HOME nor HOME is an absolute path" "$work/err" ||
    fail "no reason given for refusing the cache folder: $(cat "$work/err")"
[ ! -e "$work/run/relative" ] && [ ! -e "$(dirname "$script")/../relative" ] ||
    fail "the script made a relative cache folder"
echo "ok: no absolute cache folder is refused"
exit $status
