#!/bin/sh
# The Windows stage of the test run: the real Windows game, built with mingw-w64 against libraries
# from Debian's source packages (scripts/windows-deps.sh, cached), checked for what it imports, and
# played under Wine on Xvfb in one fresh Wine prefix: the same log and splash screenshot as the
# Linux game, Escape and a close from outside, the end-to-end scripts that do not depend on the C
# library's random sequence, and the zip and installer of scripts/package-windows.sh.
# Expects the Linux Release build in build/ (its game and e2e_tool), as scripts/test.sh leaves it.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
started=$(date +%s)
last=$started
echo "== Windows stage"
# step NAME: says how long the step that just ended took.
step() {
    now=$(date +%s)
    echo "-- Windows stage: $1 in $((now - last)) s"
    last=$now
}

for f in build/vantrosk build/tests/e2e/e2e_tool; do
    [ -x "$f" ] || { echo "Windows stage: $f missing (the Linux Release build comes first)" >&2; exit 1; }
done

# One Wine prefix per run, thrown away afterwards. Its Mono and Gecko installers and menu entries
# are switched off, and the prefix is made without a display while the game builds.
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/vantrosk-wine.XXXXXX")"
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
boot=""
cleanUp() {
    [ -z "$boot" ] || kill "$boot" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wait
    rm -rf "$WINEPREFIX"
}
trap cleanUp EXIT
(unset DISPLAY WAYLAND_DISPLAY; wineboot -i && wineserver -w) >"$WINEPREFIX/wineboot.log" 2>&1 &
boot=$!

deps=$(scripts/windows-deps.sh)
step "libraries"
scripts/build-windows.sh "$deps"
exe="$root/build-windows/vantrosk.exe"
step "game build"

# A GUI program that needs no DLL beyond OpenAL32.dll and Windows' own (no C++ runtime DLLs).
x86_64-w64-mingw32-objdump -p "$exe" >build-windows/imports.txt
grep -q "^Subsystem.*(Windows GUI)" build-windows/imports.txt || { echo "vantrosk.exe is not a GUI program" >&2; exit 1; }
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' build-windows/imports.txt | tr -d '\r')
echo "vantrosk.exe imports: $(echo $imports)"

if ! wait "$boot"; then
    cat "$WINEPREFIX/wineboot.log"
    echo "Windows stage: could not create the Wine prefix" >&2
    exit 1
fi
boot=""
step "Wine prefix"
system32="$WINEPREFIX/drive_c/windows/system32"
for dll in $imports; do
    [ "$dll" = OpenAL32.dll ] && continue
    if ! ls "$system32" | grep -qixF "$dll"; then
        echo "vantrosk.exe imports $dll, which is not a Windows system library" >&2
        exit 1
    fi
done
echo "$imports" | grep -qxF OpenAL32.dll || { echo "vantrosk.exe does not import OpenAL32.dll" >&2; exit 1; }

# The resource check reads vantrosk.rc and the asset files from the folder it starts in.
(unset DISPLAY; cd resources && wine "$root/build-windows/resource_check.exe")
step "resource check"

export GAME="$root/tests/windows/wine-game.sh" VANTROSK_EXE="$exe" LINUX_GAME="$root/build/vantrosk"
export TOOL="$root/build/tests/e2e/e2e_tool" SOURCE_DIR="$root" ALSOFT_DRIVERS=null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
export ZIP="$root/out/vantrosk-$version-win64.zip" INSTALLER="$root/out/vantrosk-$version-win64-setup.exe"

# lane NAME STEP...: runs the steps one after another (a step is a test script, or "package"),
# each timed, into build-windows/lane-NAME.log; stops at the first failure.
lane() {
    name=$1
    shift
    for test in "$@"; do
        begin=$(date +%s)
        if [ "$test" = package ]; then
            scripts/package-windows.sh >/dev/null || { echo "FAIL: scripts/package-windows.sh"; return 1; }
        else
            sh "$test" || return 1
        fi
        echo "-- Windows stage: $(basename "$test" .sh) in $(($(date +%s) - begin)) s"
    done
} >"build-windows/lane-$1.log" 2>&1

# taskkill closes every vantrosk.exe of the prefix, so it runs alone.
sh tests/windows/taskkill.sh
step "taskkill"

# Two lanes side by side (most of a test is waiting for the game), each test on its own X
# server, all in the one prefix. The end-to-end scripts that would not hold for Windows stay out:
# signals (POSIX signals; taskkill stands in), no_display (the X display check), no_font and
# window_icon (Linux builds without a resource), play (with Windows' rand sequence an enemy
# walks over the bottle count it reads) and focus (Wine drops the keys the script sends to
# the game's window while another window has the focus).
lane a tests/windows/same_as_linux.sh tests/e2e/start_quit.sh \
    tests/e2e/menu_pages.sh tests/e2e/splash_space.sh tests/e2e/starved_game.sh tests/e2e/window_close.sh \
    tests/e2e/fullscreen.sh &
laneA=$!
lane b tests/e2e/music.sh tests/e2e/lost_game.sh package tests/windows/installer.sh &
laneB=$!
failed=""
wait "$laneA" || failed="$failed a"
wait "$laneB" || failed="$failed b"
cat build-windows/lane-a.log build-windows/lane-b.log
[ -z "$failed" ] || { echo "Windows stage: failed in lane$failed" >&2; exit 1; }
step "end-to-end, zip and installer"
echo "== Windows stage passed in $(($(date +%s) - started)) s"
