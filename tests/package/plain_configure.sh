#!/bin/sh
# The plain `cmake -S . -B build` of a newcomer who ran only the player's set-up: without
# GoogleTest and libpng (hidden from the configure here) it configures, with the tests off and
# a line that says so and how to have them.
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for hidden in GTest PNG; do
    if ! cmake -S "$repo" -B "$work/$hidden" "-DCMAKE_DISABLE_FIND_PACKAGE_$hidden=ON" >"$work/$hidden.out" 2>&1; then
        tail -n 20 "$work/$hidden.out"
        echo "FAIL: without $hidden the plain configure failed" >&2
        status=1
    elif ! grep -qxF "VANTROSK_TESTS:BOOL=OFF" "$work/$hidden/CMakeCache.txt"; then
        echo "FAIL: without $hidden the tests are not off" >&2
        status=1
    elif ! grep -q "Tests off: GoogleTest or libpng is missing (scripts/setup.sh --test installs them" "$work/$hidden.out"; then
        echo "FAIL: without $hidden the configure does not say the tests are off" >&2
        status=1
    else
        echo "ok: without $hidden: configured, tests off and said so"
    fi
done
exit $status
