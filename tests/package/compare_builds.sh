#!/bin/sh
# Checks that the packages are reproducible: scripts/package.sh and scripts/package-windows.sh run
# in two clones of the last commit, in different folders (one with a space in its name), must give
# byte-identical .deb and .tar.gz files (x86-64 and 64-bit ARM), zip and installer files; the
# second clone builds its libraries
# anew (cold) in a cache folder with a space in its name. Run by scripts/test.sh, once the
# libraries are cached; takes two builds of each game and one of each target's libraries.
#   compare_builds.sh [KEEP]: with a folder KEEP, the first build's packages are copied there for
#   later tests. KEEP is made anew each run; an existing KEEP is replaced only when this script
#   made it (it carries the script's mark), and otherwise refused before anything is built.
set -eu
keep=${1:-}
mark=.made-by-compare-builds
if [ -n "$keep" ] && { [ -L "$keep" ] || { [ -e "$keep" ] && [ ! -f "$keep/$mark" ]; }; }; then
    echo "FAIL: $keep was not made by this script: give a new folder for the packages" >&2
    exit 1
fi
repo=$(cd "$(dirname "$0")/../.." && pwd)
# The commit both clones build, taken once: a commit made meanwhile must not give the second
# clone another one.
commit=$(git -C "$repo" rev-parse HEAD)
work=$(mktemp -d /tmp/vantrosk-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The second clone builds its libraries cold, in a library cache of its own whose path holds a
# space too, from the shared cache's package lists and sources (copied, so nothing is fetched
# again): the library builds in folders with spaces, and the same packages from them as from the
# shared cache's libraries.
case "${XDG_CACHE_HOME:-}" in
    /*) sharedHome="$XDG_CACHE_HOME" ;;
    *) sharedHome="$HOME/.cache" ;;
esac
shared="$sharedHome/vantrosk/libraries"
# Both clones take the Debian 12 build root and the arm64 sysroot from the shared cache: they are
# the machine's, not the libraries' (and a sysroot's path cannot hold a space, see
# scripts/sysroot.sh).
export VANTROSK_ROOTS_CACHE="$sharedHome/vantrosk/roots" VANTROSK_SYSROOTS_CACHE="$sharedHome/vantrosk/sysroots"
cold="$work/b c/cache home"
mkdir -p "$cold/vantrosk/libraries/sources"
if [ -d "$shared/apt" ] && [ -d "$shared/sources" ]; then
    link=-al
    [ "$(stat -c %d "$shared")" = "$(stat -c %d "$work")" ] || link=-a
    cp -a "$shared/apt" "$cold/vantrosk/libraries/apt"
    for source in "$shared/sources/"*; do
        [ -d "$source" ] && cp "$link" "$source" "$cold/vantrosk/libraries/sources/"
    done
fi

for clone in "$work/a/vantrosk" "$work/b c/deeper/vantrosk"; do
    mkdir -p "${clone%/*}"
    git clone -q --no-hardlinks "$repo" "$clone"
    git -C "$clone" -c advice.detachedHead=false checkout -q "$commit"
    cache=${XDG_CACHE_HOME:-}
    case "$clone" in "$work/b c/"*) cache=$cold ;; esac
    echo "== package build in $clone${cache:+ (library cache $cache)}"
    XDG_CACHE_HOME=$cache "$clone/scripts/package.sh" >"$work/build.txt" 2>&1 || { tail -n 40 "$work/build.txt" >&2; exit 1; }
    echo "== Windows package build in $clone"
    XDG_CACHE_HOME=$cache "$clone/scripts/package-windows.sh" >"$work/build.txt" 2>&1 || { tail -n 40 "$work/build.txt" >&2; exit 1; }
done
for target in linux aarch64 windows; do
    [ -n "$(ls -d "$cold/vantrosk/libraries/$target-"* 2>/dev/null)" ] ||
        { echo "FAIL: the second clone's $target libraries were not built in its own cache" >&2; exit 1; }
done
status=0
for file in "$work/a/vantrosk/out/"*; do
    other="$work/b c/deeper/vantrosk/out/${file##*/}"
    if cmp "$file" "$other"; then
        echo "same bytes: ${file##*/}"
    else
        echo "FAIL: ${file##*/} differs between the two builds" >&2
        status=1
    fi
done
[ "$(ls "$work/a/vantrosk/out" | wc -l)" -eq 6 ] ||
    { echo "FAIL: expected two .deb, two .tar.gz (x86-64 and 64-bit ARM), a zip and an installer" >&2; status=1; }
if [ -n "$keep" ]; then
    rm -rf "$keep"
    mkdir -p "$keep"
    : >"$keep/$mark"
    cp "$work/a/vantrosk/out/"* "$keep/"
fi
exit $status
