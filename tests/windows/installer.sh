#!/bin/sh
# The Windows packages: the zip holds the game, OpenAL32.dll, the read-me and every licence; the
# installer installs silently, makes the Start-menu shortcut, and the game started from that
# shortcut runs in the player's own folder and writes its log there, not into its program folder;
# the uninstaller then leaves nothing behind (files, shortcut, player folder, registry entry).
# Expects ZIP and INSTALLER beside the end-to-end variables, and the Windows stage's Wine prefix.
. "$SOURCE_DIR/tests/e2e/lib.sh"

unzip -Z1 "$ZIP" >"$WORK/zip.txt"
top=$(basename "$ZIP" .zip)
for f in vantrosk.exe OpenAL32.dll README.txt licenses/LICENSE.txt licenses/LICENSE-DejaVu.txt \
    licenses/sfml/license.md licenses/freetype/FTL.TXT licenses/flac/COPYING.Xiph licenses/ogg/COPYING \
    licenses/vorbis/COPYING licenses/cjson/LICENSE licenses/zlib/copyright licenses/openal-soft/COPYING \
    licenses/openal-soft/SOURCE.txt; do
    grep -qxF "$top/$f" "$WORK/zip.txt" || fail "the zip lacks $top/$f"
done

# The X server comes first: Wine's desktop process, started with the first Wine program, keeps
# the display it found.
start_x 640x480x24

# Windows paths of the prefix's user folders, and their Linux paths.
winpath() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unixpath() { winepath -u "$1" 2>/dev/null; }
localApp=$(unixpath "$(winpath LOCALAPPDATA)")
startMenu=$(unixpath "$(winpath APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
[ -d "$localApp" ] || fail "no local application-data folder in the prefix ($localApp)"
programDir="$localApp/Programs/Vantrosk"
playerDir="$localApp/Vantrosk"
shortcut="$startMenu/Vantrosk.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrosk'

wine "$INSTALLER" /S || fail "the installer failed"
[ -f "$programDir/vantrosk.exe" ] && [ -f "$programDir/OpenAL32.dll" ] && [ -f "$programDir/uninstall.exe" ] ||
    fail "the game is not installed in $programDir"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
[ -d "$playerDir" ] || fail "the installer made no player folder $playerDir"
wine reg query "$key" /v UninstallString >"$WORK/reg.txt" 2>&1 || fail "no entry in the installed programs"

# Started as the Start menu starts it: the shell opens the shortcut, which starts the game in its
# working folder and returns; the game's own process is then followed by its program path.
GAME_DIR="$playerDir"
(cd "$WORK" && wine start "$(winpath APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Vantrosk.lnk") ||
    fail "the shortcut did not start"
for _ in $(seq 1 300); do
    GAME_PID=$(pgrep -n -f 'Programs.Vantrosk.vantrosk\.exe' || true)
    [ -z "$GAME_PID" ] || break
    sleep 0.1
done
[ -n "$GAME_PID" ] || fail "no game running after the shortcut was opened"
find_game_window
wait_log "StateMenu::Start()"
tap Escape
for _ in $(seq 1 200); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game from the shortcut did not quit on Escape"
GAME_PID=""
log_order "Start!" "StateMenu::Start()" "StateMenu::End()"
grep -qF "Start!" "$playerDir/log.txt" || fail "no log.txt in the player folder"
[ ! -e "$programDir/log.txt" ] || fail "the game wrote log.txt into its program folder"
[ ! -e "$WORK/log.txt" ] || fail "the game wrote log.txt into the folder it was started from, not the shortcut's"

echo "left behind" >"$programDir/extra.txt"
# The uninstaller runs from a copy of itself in the temporary folder and returns at once.
wine "$programDir/uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 1 300); do
    [ -e "$programDir" ] || [ -e "$playerDir" ] || break
    sleep 0.1
done
[ ! -e "$programDir" ] || fail "the uninstaller left $programDir: $(ls -A "$programDir")"
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
[ ! -e "$playerDir" ] || fail "the uninstaller left the player folder: $(ls -A "$playerDir")"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the installed-programs entry"
echo "installer: OK"
