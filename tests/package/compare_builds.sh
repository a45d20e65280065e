#!/bin/sh
# Checks that the packages are reproducible: scripts/package.sh and scripts/package-windows.sh run
# in two clones of the last commit, in different folders (one with a space in its name), must give
# byte-identical .deb and .tar.gz files (x86-64 and 64-bit ARM), zip and installer files. Run by scripts/test.sh, once the Windows
# libraries are cached; takes two builds of each game.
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
work=$(mktemp -d /tmp/vantrosk-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

for clone in "$work/a/vantrosk" "$work/b c/deeper/vantrosk"; do
    mkdir -p "${clone%/*}"
    git clone -q --no-hardlinks "$repo" "$clone"
    git -C "$clone" -c advice.detachedHead=false checkout -q "$(git -C "$repo" rev-parse HEAD)"
    echo "== package build in $clone"
    "$clone/scripts/package.sh" >"$work/build.txt" 2>&1 || { tail -n 40 "$work/build.txt" >&2; exit 1; }
    echo "== Windows package build in $clone"
    "$clone/scripts/package-windows.sh" >"$work/build.txt" 2>&1 || { tail -n 40 "$work/build.txt" >&2; exit 1; }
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
