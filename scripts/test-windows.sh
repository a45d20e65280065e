#!/bin/sh
# The Windows stage of the test run: the real Windows game, built with mingw-w64 against libraries
# from Debian's source packages (scripts/libraries.sh windows, cached), checked for what it imports, and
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
prefix=$(mktemp -d "${TMPDIR:-/tmp}/vantrosk-wine.XXXXXX")  # this run's own, removed at its end
WINEPREFIX=$prefix
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
boot=""
cleanUp() {
    [ -z "$boot" ] || kill "$boot" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wait
    rm -rf -- "$prefix"
}
trap cleanUp EXIT
(unset DISPLAY WAYLAND_DISPLAY; wineboot -i && wineserver -w) >"$WINEPREFIX/wineboot.log" 2>&1 &
boot=$!

deps=$(scripts/libraries.sh windows)
step "libraries"
scripts/build-windows.sh "$deps"
exe="$root/build-windows/vantrosk.exe"
step "game build"

# A GUI program that needs no DLL beyond Windows' own at its start (no C++ runtime DLLs);
# OpenAL32.dll is loaded late, by a delay-load import, once the game has found it beside itself.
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
    if ! ls "$system32" | grep -qixF "$dll"; then
        echo "vantrosk.exe imports $dll, which is not a Windows system library" >&2
        exit 1
    fi
done
if echo "$imports" | grep -qixF OpenAL32.dll; then
    echo "vantrosk.exe imports OpenAL32.dll at its start, not late" >&2
    exit 1
fi
grep -aqF OpenAL32.dll "$exe" || { echo "vantrosk.exe does not load OpenAL32.dll late" >&2; exit 1; }

# The resource check reads vantrosk.rc and the asset files from the folder it starts in.
(unset DISPLAY; cd resources && wine "$root/build-windows/tests/windows/resource_check.exe")
# Wine's desktop process keeps the screen it started on (none here, its size and modes later) for
# as long as the Wine server runs: each game test starts with a new server.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
step "resource check"

export GAME="$root/tests/windows/wine-game.sh" VANTROSK_EXE="$exe" LINUX_GAME="$root/build/vantrosk"
export TOOL="$root/build/tests/e2e/e2e_tool" SOURCE_DIR="$root" ALSOFT_DRIVERS=null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
export ZIP="$root/out/vantrosk-$version-win64.zip" INSTALLER="$root/out/vantrosk-$version-win64-setup.exe" VERSION="$version"

# The zip and the installer are made while the games play (they need no Wine).
scripts/package-windows.sh >build-windows/package.log 2>&1 &
packaging=$!

# One game at a time, each on its own X server: the games of one prefix share Wine's idea of the
# foreground window, so a second game would take the keyboard from the first. The end-to-end
# scripts that would not hold for Windows stay out: signals (POSIX signals; taskkill stands in),
# no_display (the X display check), no_font and window_icon (Linux builds without a resource),
# play (with Windows' rand sequence an enemy walks over the bottle count it reads) and focus (Wine
# drops the keys the script sends to the game's window while another window has the focus).
for test in tests/windows/same_as_linux.sh tests/windows/taskkill.sh tests/e2e/start_quit.sh \
    tests/e2e/menu_pages.sh tests/e2e/splash_space.sh tests/e2e/starved_game.sh \
    tests/e2e/window_close.sh tests/e2e/fullscreen.sh tests/e2e/lost_game.sh tests/e2e/music.sh \
    tests/e2e/read_only_folder.sh tests/e2e/two_copies.sh; do
    sh "$test"
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    step "$(basename "$test" .sh)"
done

if ! wait "$packaging"; then
    cat build-windows/package.log
    echo "Windows stage: scripts/package-windows.sh failed" >&2
    exit 1
fi
step "waiting for the zip and the installer"
sh tests/windows/installer.sh
step "installer"
echo "== Windows stage passed in $(($(date +%s) - started)) s"
