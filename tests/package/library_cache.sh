#!/bin/sh
# The library script's cache. Its key is the script's own: the same prefix whatever the current
# folder, however the script is reached (a relative path, a link to the checkout) and whatever
# compiler and build variables the caller has set, which do not reach the build either; a file
# of the key that cannot be read stops it; a stopped build leaves nothing half-made. It removes only folders it made itself: a folder in its cache that lacks the script's mark
# (a person's or another program's) stops it and is left whole, and a cache folder that would
# not be absolute is refused before anything is written.
# Runs on a copy of the real cache's package lists and sources, so nothing is downloaded (and
# only Ogg is built), in a cache folder whose name holds a space; the copy is made in the temporary
# folder, which may be on another file system than the cache (a tmpfs /tmp): hard links where
# they can be made, a copy otherwise.
#   library_cache.sh PREFIX    a complete prefix of scripts/libraries.sh linux (of this checkout)
# With LIBRARY_CACHE_TMPFS set, the copy goes on a tmpfs mounted for it (as root; skipped, 77,
# otherwise).
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
script="$repo/scripts/libraries.sh"
real=$(dirname "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "${LIBRARY_CACHE_TMPFS:-}" ]; then
    # The copy on a tmpfs of its own, another file system than the cache's (as /tmp is on
    # Debian 13); mounting one needs root.
    [ "$(id -u)" -eq 0 ] || { echo "library cache: the tmpfs case skipped, mounting needs root"; exit 77; }
    mount -t tmpfs tmpfs "$work"
    trap 'umount -l "$work"; rmdir "$work"' EXIT
    trap 'exit 1' INT TERM HUP PIPE
fi
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# A cache with the real package lists and sources.
home="$work/cache home"
cache="$home/vantrosk/libraries"
mkdir -p "$cache/sources"
link=-al
[ "$(stat -c %d "$real")" = "$(stat -c %d "$work")" ] || link=-a
echo "cache copy: $([ "$link" = -al ] && echo "hard links" || echo "copied, $work is on another file system")"
cp -a "$real/apt" "$cache/apt"
for s in "$real/sources/"*; do cp "$link" "$s" "$cache/sources/"; done

# The key: each way of calling the script names the real prefix, in the copy.
expected="$cache/${1##*/}"
mkdir -p "$work/build/a/b/c" "$work/link to"
ln -s "$repo" "$work/link to/vantrosk"
# key_case NAME FOLDER SCRIPT [VARIABLE=VALUE...]: the script run from FOLDER as SCRIPT.
key_case() {
    name=$1 folder=$2 run=$3
    shift 3
    if ! got=$(cd "$folder" && env XDG_CACHE_HOME="$home" "$@" "$run" linux --prefix 2>"$work/err"); then
        fail "key, $name: the script failed: $(tail -n 3 "$work/err")"
    elif [ "$got" != "$expected" ]; then
        fail "key, $name: prefix $got, not $expected"
    else
        echo "ok: key, $name"
    fi
}
key_case "from the checkout" "$repo" scripts/libraries.sh
key_case "from another folder, by a relative path" "$work/build/a/b/c" "$(realpath --relative-to="$work/build/a/b/c" "$script")"
key_case "through a link to the checkout" "$work" "$work/link to/vantrosk/scripts/libraries.sh"
key_case "with the caller's compilers and build variables" "$repo" scripts/libraries.sh CC=clang CXX=clang++ \
    CFLAGS=-O0 CXXFLAGS=-O0 LDFLAGS=-static CMAKE_C_COMPILER=clang CMAKE_BUILD_TYPE=Debug \
    CMAKE_TOOLCHAIN_FILE=/nowhere.cmake PKG_CONFIG_PATH=/nowhere PKG_CONFIG_LIBDIR=/nowhere
# A checkout whose keyed file is missing: the script stops and names it.
mkdir -p "$work/broken/scripts" "$work/broken/tools"
cp -a "$repo/scripts/libraries.sh" "$repo/scripts/libraries" "$work/broken/scripts/"
if XDG_CACHE_HOME="$home" "$work/broken/scripts/libraries.sh" linux --prefix >"$work/out" 2>"$work/err"; then
    fail "key: the script gave a prefix without its keyed file tools/arc4random_wrap.c: $(cat "$work/out")"
elif ! grep -q "tools/arc4random_wrap.c" "$work/err" || ! grep -q "cannot read the files the cache key" "$work/err"; then
    fail "key: the missing keyed file is not named: $(cat "$work/err")"
else
    echo "ok: key, a keyed file that cannot be read stops the script"
fi

# The caller's compiler and build variables do not reach the build (each would stop Ogg's
# configure at once): Ogg builds. The run is then stopped and leaves neither its work folder nor
# a half-made prefix.
XDG_CACHE_HOME="$home" CC=/nowhere/cc CFLAGS=--no-such-option CMAKE_TOOLCHAIN_FILE=/nowhere.cmake \
    CMAKE_GENERATOR=none "$script" linux >"$work/out" 2>"$work/err" &
run=$!
while kill -0 "$run" 2>/dev/null && ! grep -q "built ogg" "$work/err"; do sleep 0.2; done
kill -TERM "$run" 2>/dev/null || true
wait "$run" || true
if ! grep -q "built ogg" "$work/err"; then
    fail "the caller's variables reached the build: $(tail -n 5 "$work/err")"
else
    echo "ok: the caller's compiler and build variables do not reach the build"
fi
left=$(ls "$cache" | grep -v '^apt$\|^sources$\|^lock' || true)
[ -z "$left" ] || fail "the stopped build left $left in the cache"
echo "ok: a stopped build leaves no work folder and no half-made prefix"

# Every source but SFML's, whose fetch folder holds a file the script did not make.
rm -rf "$cache/sources/"libsfml_*
mkdir "$cache/sources/.fetch-libsfml"
echo "a player's notes" >"$cache/sources/.fetch-libsfml/notes.txt"
if XDG_CACHE_HOME="$home" "$script" linux >"$work/out" 2>"$work/err"; then
    fail "the script went on past a folder it did not make"
fi
grep -qF "$cache/sources/.fetch-libsfml was not made by this script" "$work/err" ||
    fail "the refusal does not name the folder: $(tail -n 3 "$work/err")"
[ "$(cat "$cache/sources/.fetch-libsfml/notes.txt" 2>/dev/null)" = "a player's notes" ] ||
    fail "the script removed a file it did not make"
[ -z "$(ls "$cache" | grep -v '^apt$\|^sources$\|^lock')" ] || fail "the script made more: $(ls "$cache")"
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
