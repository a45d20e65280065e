#!/bin/sh
# The Windows stage of the test run: every game source compiled for 64-bit Windows with mingw-w64
# (warnings as errors), the resource script compiled with windres and read by the embedding step,
# and the resource check program run under Wine in a fresh prefix, without a display.
set -eu
cd "$(dirname "$0")/.."
started=$(date +%s)
echo "== Windows stage"

# One Wine prefix per run, thrown away afterwards (it takes about 700 MB). No display: Wine must
# not open a window, and its Mono and Gecko installers and menu entries are switched off.
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/vantrosk-wine.XXXXXX")"
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
boot=""
cleanUp() {
    [ -z "$boot" ] || kill "$boot" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wait
    rm -rf "$WINEPREFIX"
}
trap cleanUp EXIT
# The prefix is made while the sources compile.
(wineboot -i && wineserver -w) >"$WINEPREFIX/wineboot.log" 2>&1 &
boot=$!

cmake -S tests/windows -B build-windows -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64.cmake"
cmake --build build-windows -j"$(nproc)"

if ! wait "$boot"; then
    cat "$WINEPREFIX/wineboot.log"
    echo "Windows stage: could not create the Wine prefix" >&2
    exit 1
fi
# The check reads vantrosk.rc and the asset files from the folder it starts in.
exe="$(pwd)/build-windows/resource_check.exe"
(cd resources && wine "$exe")
echo "== Windows stage passed in $(($(date +%s) - started)) s"
