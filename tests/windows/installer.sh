#!/bin/sh
# The Windows packages. The zip holds the game, OpenAL32.dll, the read-me and every licence, its
# text files with CR LF line ends, and a licence written for what is installed. The installer,
# each case in a fresh Wine prefix (a copy of one made here):
#   played     installs silently, the game started from the Start-menu shortcut writes its log in
#              the player folder; the uninstaller removes every file it installed and keeps what
#              came later (a file beside the game, another game's saves, the screenshots)
#   clean      into an empty folder of the player's choice: the uninstaller leaves nothing behind
#   foreign    a folder of other files, even one with a vantrosk.exe or an uninstall.exe in it,
#              is refused and left as it was
#   player     the player folder, a folder in it and the folders above it are refused
#   stale      a second installation elsewhere: the first one's uninstaller leaves the second's
#              shortcut and programs entry alone
#   refusal    on its pages, the installer says why it refuses the player folder when the player
#              leaves the folder page
#   pages      on its pages, the finish page starts the game in the player folder (made again
#              if missing), and the uninstaller's last page says it kept the screenshots
# The pages are read from Wine's trace of the texts it gives to windows (WINEDEBUG=+win).
# Expects ZIP and INSTALLER beside the end-to-end variables (and the Windows stage's Wine settings);
# CASES=<names> runs only those cases.
. "$SOURCE_DIR/tests/e2e/lib.sh"

# The zip: every file, text files with CR LF only, the installed licence flowed into paragraphs.
unzip -Z1 "$ZIP" >"$WORK/zip.txt"
top=$(basename "$ZIP" .zip)
for f in vantrosk.exe OpenAL32.dll README.txt licenses/LICENSE.txt licenses/LICENSE-DejaVu.txt \
    licenses/sfml/license.md licenses/freetype/FTL.TXT licenses/flac/COPYING.Xiph licenses/ogg/COPYING \
    licenses/vorbis/COPYING licenses/cjson/LICENSE licenses/zlib/copyright licenses/openal-soft/COPYING \
    licenses/openal-soft/SOURCE.txt; do
    grep -qxF "$top/$f" "$WORK/zip.txt" || fail "the zip lacks $top/$f"
done
mkdir -p "$WORK/zip"
unzip -q "$ZIP" -d "$WORK/zip"
for f in $(grep -E "^$top/(README\.txt|licenses/.*[^/])$" "$WORK/zip.txt"); do
    # Each line ends in CR LF, the last one too, and no CR stands anywhere else.
    [ "$(tail -c 1 "$WORK/zip/$f" | od -An -c | tr -d ' ')" = '\n' ] || fail "$f does not end with a line end"
    awk '{ n = length($0); if (substr($0, n) != "\r" || index(substr($0, 1, n - 1), "\r")) bad = 1 }
        END { exit bad }' "$WORK/zip/$f" || fail "$f has line ends other than CR LF"
done
licence="$WORK/zip/$top/licenses/LICENSE.txt"
for folder in app/ assets/ tests/ cmake/ docs/; do
    grep -qF "$folder" "$licence" && fail "the installed licence names the source folder $folder"
done
# One line per paragraph: two lines in a row are a hard break, unless the second starts a list item.
broken=$(tr -d '\r' <"$licence" | awk 'prev != "" && $0 != "" && $0 !~ /^- / { print NR ": " $0 } { prev = $0 }')
[ -z "$broken" ] || fail "the installed licence breaks its paragraphs: $(echo "$broken" | head -n 3)"

# The X server comes first: Wine's desktop process, started with the first Wine program, keeps
# the display it found.
start_x 640x480x24

# The last case's Wine server goes before the folders do.
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT

# A fresh prefix for each case, copied from one made here and never run in.
template="$WORK/prefix"
(unset DISPLAY; WINEPREFIX="$template" wineboot -i && WINEPREFIX="$template" wineserver -w) >"$WORK/boot.txt" 2>&1 ||
    fail "could not make a Wine prefix: $(tail -n 20 "$WORK/boot.txt")"
fresh_prefix() {
    # The last case's prefix goes first (each copy takes some 700 MB).
    if [ -n "${WINEPREFIX:-}" ] && [ "${WINEPREFIX#"$WORK"/prefix-}" != "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    WINEPREFIX="$WORK/prefix-$1"
    export WINEPREFIX
    cp -a "$template" "$WINEPREFIX"
    # The user folders are asked of Wine once; every copy has them at the same place.
    if [ -z "${localAppWin:-}" ]; then
        localAppWin=$(winpath LOCALAPPDATA)
        appDataWin=$(winpath APPDATA)
        localAppIn=$(unixpath "$localAppWin")
        localAppIn=${localAppIn#"$WINEPREFIX"}
        startMenuIn=$(unixpath "$appDataWin\\Microsoft\\Windows\\Start Menu\\Programs")
        startMenuIn=${startMenuIn#"$WINEPREFIX"}
    fi
    localApp="$WINEPREFIX$localAppIn"
    startMenu="$WINEPREFIX$startMenuIn"
    [ -d "$localApp" ] || fail "no local application-data folder in the prefix ($localApp)"
    programDir="$localApp/Programs/Vantrosk"
    playerDir="$localApp/Vantrosk"
    shortcut="$startMenu/Vantrosk.lnk"
    echo "-- installer case $1"
}
# Windows paths of the prefix's user folders, and their Linux paths.
winpath() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unixpath() { winepath -u "$1" 2>/dev/null; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrosk'
# registered: the programs entry's InstallLocation, empty without an entry.
registered() {
    wine reg query "$key" /v InstallLocation 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'
}
# install [FOLDER]: a silent installation (into FOLDER, a Windows path); sets STATUS.
install() {
    STATUS=0
    if [ $# -gt 0 ]; then wine "$INSTALLER" /S "/D=$1" || STATUS=$?; else wine "$INSTALLER" /S || STATUS=$?; fi
}
# uninstall FOLDER: the uninstaller of FOLDER (a Linux path), silently. It runs from a copy of
# itself in the temporary folder and returns at once: the Wine server ends with its last process.
uninstall() {
    wine "$1/uninstall.exe" /S || fail "the uninstaller of $1 failed"
    wineserver -w
}
# installed FOLDER: fails unless every file of the zip is in FOLDER, with the uninstaller.
installed() {
    (cd "$WORK/zip/$top" && find . -type f) | while read -r f; do
        cmp -s "$WORK/zip/$top/$f" "$1/$f" || fail "$1/$f is not the zip's"
    done
    [ -f "$1/uninstall.exe" ] || fail "no uninstaller in $1"
}
# removed FOLDER: fails if any file of the installation is left in FOLDER.
removed() {
    (cd "$WORK/zip/$top" && find . -type f; echo ./uninstall.exe) | while read -r f; do
        [ ! -e "$1/$f" ] || fail "the uninstaller left $1/$f"
    done
}
# snapshot FOLDER: the files of FOLDER with their dates, the programs entry and the shortcut.
snapshot() {
    (cd "$1" 2>/dev/null && find . -exec ls -ld --time-style=+%s.%N {} + | sort) || true
    registered
    ls -l "$shortcut" 2>&1 || true
}
# refused FOLDER UNIXFOLDER: a silent installation into FOLDER ends with 2 and changes nothing:
# not the folder, not the programs entry, not the shortcut.
refused() {
    before=$(snapshot "$2")
    install "$1"
    [ "$STATUS" -eq 2 ] || fail "the installer took $1 (exit code $STATUS)"
    after=$(snapshot "$2")
    [ "$before" = "$after" ] || fail "the refused installation into $1 changed something: $before / $after"
}

# wait_text FILE TEXT: waits until a window of the installer has shown TEXT (in Wine's trace FILE).
wait_text() {
    for _ in $(seq 1 600); do
        grep -aqF "$2" "$1" && return 0
        sleep 0.1
    done
    fail "no window showed '$2' within 60 s"
}
# next_page FILE TEXT NAME: once the page showing TEXT is up, Enter on the window NAME (its
# default button: I Agree, Install, Finish, Uninstall).
next_page() {
    wait_text "$1" "$2"
    window=$(xdotool search --sync --onlyvisible --name "$3" | head -n1)
    focus_window "$window"
    xdotool key Return
}

# play_started WHAT: finds the game that WHAT (the shortcut, the finish page) started in the player
# folder, waits for its menu, takes one screenshot there (kept in $WORK) and quits it with Escape.
play_started() {
    for _ in $(seq 1 300); do
        GAME_PID=$(pgrep -n -f 'Programs.Vantrosk.vantrosk\.exe' || true)
        [ -z "$GAME_PID" ] || break
        sleep 0.1
    done
    [ -n "$GAME_PID" ] || fail "$1 started no game"
    GAME_DIR="$playerDir"
    find_game_window
    # The process that owns the window: Wine's launchers on the way match the program path too.
    GAME_PID=$(xdotool getwindowpid "$GAME_WINDOW") || fail "the game window names no process"
    wait_log "StateMenu::Start()"
    focus_game
    frame_mark
    [ -f "$playerDir/screenshot.png" ] || fail "no screenshot.png in the player folder: $(ls -A "$playerDir")"
    # The key taps below take screenshots of their own and remove them: this one is kept.
    cp "$playerDir/screenshot.png" "$WORK/screenshot.png"
    tap Escape
    for _ in $(seq 1 200); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game from $1 did not quit on Escape"
    GAME_PID=""
}

case_played() {
    install
    [ "$STATUS" -eq 0 ] || fail "the installer failed ($STATUS)"
    installed "$programDir"
    [ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
    [ -d "$playerDir" ] || fail "the installer made no player folder $playerDir"
    [ "$(registered)" = "$localAppWin\\Programs\\Vantrosk" ] || fail "the programs entry names $(registered)"
    # Started as the Start menu starts it: the shell opens the shortcut, which starts the game in its
    # working folder and returns; the game's own process is then followed by its program path.
    GAME_DIR="$playerDir"
    (cd "$WORK" && wine start "$appDataWin\\Microsoft\\Windows\\Start Menu\\Programs\\Vantrosk.lnk") ||
        fail "the shortcut did not start"
    play_started "the shortcut"
    log_order "Start!" "StateMenu::Start()" "StateMenu::End()"
    grep -qF "Start!" "$playerDir/log.txt" || fail "no log.txt in the player folder"
    cp "$WORK/screenshot.png" "$playerDir/screenshot.png"
    [ ! -e "$programDir/log.txt" ] || fail "the game wrote log.txt into its program folder"
    [ ! -e "$WORK/log.txt" ] || fail "the game wrote log.txt into the folder it was started from, not the shortcut's"
    # What came after the installation is the player's: a file beside the game, another game's saves.
    echo "notes" >"$programDir/notes.txt"
    mkdir -p "$programDir/licenses/saves"
    echo "level 7" >"$programDir/licenses/saves/other.sav"
    uninstall "$programDir"
    removed "$programDir"
    [ "$(cat "$programDir/notes.txt")" = notes ] || fail "the uninstaller removed a file added after installing"
    [ "$(cat "$programDir/licenses/saves/other.sav")" = "level 7" ] || fail "the uninstaller removed another game's saves"
    [ ! -e "$programDir/licenses/sfml" ] || fail "the uninstaller left the empty folder licenses/sfml"
    [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
    [ -z "$(registered)" ] || fail "the uninstaller left the installed-programs entry"
    [ -f "$playerDir/screenshot.png" ] || fail "the uninstaller removed the player's screenshot"
    [ ! -e "$playerDir/log.txt" ] || fail "the uninstaller left the game's log"
}

case_clean() {
    mkdir -p "$localApp/Games/Vantrosk"
    install "$localAppWin\\Games\\Vantrosk"
    [ "$STATUS" -eq 0 ] || fail "the installer refused an empty folder ($STATUS)"
    installed "$localApp/Games/Vantrosk"
    uninstall "$localApp/Games/Vantrosk"
    [ ! -e "$localApp/Games/Vantrosk" ] || fail "the uninstaller left $localApp/Games/Vantrosk: $(ls -A "$localApp/Games/Vantrosk")"
    [ -d "$localApp/Games" ] || fail "the uninstaller removed the folder above its own"
    [ ! -e "$playerDir" ] || fail "the uninstaller left the empty player folder"
    [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
    [ -z "$(registered)" ] || fail "the uninstaller left the installed-programs entry"
}

case_foreign() {
    # Folders that are not an installation of this game, however much they look like one.
    mkdir -p "$localApp/Thesis" "$localApp/Copy"
    echo "chapter 1" >"$localApp/Thesis/thesis.docx"
    echo "stray" >"$localApp/Thesis/vantrosk.exe"
    cp "$WORK/zip/$top/vantrosk.exe" "$localApp/Copy/vantrosk.exe"
    echo "stray" >"$localApp/Copy/uninstall.exe"
    refused "$localAppWin\\Thesis" "$localApp/Thesis"
    refused "$localAppWin\\Copy" "$localApp/Copy"
    [ "$(cat "$localApp/Thesis/thesis.docx")" = "chapter 1" ] || fail "the thesis changed"
}

case_player() {
    # The player folder missing, then there and empty; written otherwise; a folder in it; above it.
    refused "$localAppWin\\Vantrosk" "$playerDir"
    mkdir -p "$playerDir"
    refused "$localAppWin\\Vantrosk" "$playerDir"
    refused "$(printf "%s\n" "$localAppWin" | tr '[:lower:]' '[:upper:]')\\VANTROSK\\" "$playerDir"
    refused "$localAppWin\\Vantrosk\\Program" "$playerDir"
    refused "$localAppWin\\..\\Local\\Vantrosk" "$playerDir"
    refused "$localAppWin" "$playerDir"
}

case_stale() {
    install
    [ "$STATUS" -eq 0 ] || fail "the installer failed ($STATUS)"
    echo "notes" >"$programDir/notes.txt"
    install
    [ "$STATUS" -eq 0 ] || fail "the installer refused its own earlier installation ($STATUS)"
    [ -f "$programDir/notes.txt" ] || fail "installing again removed a file of the player's"
    mkdir -p "$localApp/Other"
    install "$localAppWin\\Other\\Vantrosk"
    [ "$STATUS" -eq 0 ] || fail "the second installation failed ($STATUS)"
    installed "$localApp/Other/Vantrosk"
    [ "$(registered)" = "$localAppWin\\Other\\Vantrosk" ] || fail "the programs entry names $(registered)"
    # The first folder, no longer the registered installation, cannot be taken again as one.
    refused "$localAppWin\\Programs\\Vantrosk" "$programDir"
    uninstall "$programDir"
    removed "$programDir"
    [ -f "$shortcut" ] || fail "the stale uninstaller removed the other installation's shortcut"
    [ "$(registered)" = "$localAppWin\\Other\\Vantrosk" ] || fail "the stale uninstaller changed the programs entry: '$(registered)'"
    installed "$localApp/Other/Vantrosk"
    uninstall "$localApp/Other/Vantrosk"
    [ ! -e "$localApp/Other/Vantrosk" ] || fail "the uninstaller left $localApp/Other/Vantrosk"
    [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
    [ -z "$(registered)" ] || fail "the uninstaller left the installed-programs entry"
}

case_refusal() {
    (WINEDEBUG=+win exec wine "$INSTALLER" "/D=$localAppWin\\Vantrosk" 2>"$WORK/refusal.txt") &
    next_page "$WORK/refusal.txt" "click I Agree to continue" '^Vantrosk Setup'
    next_page "$WORK/refusal.txt" "Setup will install Vantrosk in the following folder" '^Vantrosk Setup'
    wait_text "$WORK/refusal.txt" "the game's player folder"
    [ ! -e "$playerDir" ] || fail "the installer wrote into the refused player folder"
}

case_pages() {
    (WINEDEBUG=+win exec wine "$INSTALLER" 2>"$WORK/pages.txt") &
    next_page "$WORK/pages.txt" "click I Agree to continue" '^Vantrosk Setup'
    next_page "$WORK/pages.txt" "Setup will install Vantrosk in the following folder" '^Vantrosk Setup'
    wait_text "$WORK/pages.txt" "Start Vantrosk"
    installed "$programDir"
    # The player folder goes before Finish: starting the game makes it again.
    rmdir "$playerDir" || fail "the player folder is not the installer's empty one"
    next_page "$WORK/pages.txt" "Start Vantrosk" '^Vantrosk Setup'
    play_started "the finish page"
    cp "$WORK/screenshot.png" "$playerDir/screenshot.png"
    wineserver -w
    (WINEDEBUG=+win exec wine "$programDir/uninstall.exe" 2>"$WORK/uninstall.txt") &
    next_page "$WORK/uninstall.txt" "Vantrosk will be uninstalled from the following folder" '^Vantrosk Uninstall'
    next_page "$WORK/uninstall.txt" "Kept your folder $(printf "%s\n" "$localAppWin" | sed 's/\\/\\\\/g')\\\\Vantrosk, with your screenshots" '^Vantrosk Uninstall'
    wineserver -w
    removed "$programDir"
    [ -f "$playerDir/screenshot.png" ] || fail "the uninstaller removed the screenshot"
}

# CASES (a list of case names) runs only those.
for name in ${CASES:-played clean foreign player stale refusal pages}; do
    fresh_prefix "$name"
    "case_$name"
done
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
echo "installer: OK"
