# Installer cases played page by page (sourced by tests/windows/installer_case.sh). The pages are
# read from Wine's trace of the texts it gives to windows (WINEDEBUG=+win).

# The first pages up to the folder page: Welcome (what the game is, its version), the licence.
to_folder_page() {
    next_page "$1" "Vantrosk is a single-player 2D arcade game" '^Vantrosk Setup'
    grep -aqF "Welcome to Vantrosk $VERSION" "$1" || fail "the Welcome page does not name Vantrosk $VERSION"
    next_page "$1" "click I Agree to continue" '^Vantrosk Setup'
    grep -aqF "Licence Agreement" "$1" || fail "the licence page's header is not 'Licence Agreement'"
}

case_refusal() {
    (WINEDEBUG=+win exec wine "$INSTALLER" "/D=$localAppWin\\Vantrosk" 2>"$WORK/refusal.txt") &
    to_folder_page "$WORK/refusal.txt"
    next_page "$WORK/refusal.txt" "Setup will install Vantrosk in the following folder" '^Vantrosk Setup'
    wait_text "$WORK/refusal.txt" "the game's player folder"
    [ ! -e "$playerDir" ] || fail "the installer wrote into the refused player folder"
}

case_pages() {
    (WINEDEBUG=+win exec wine "$INSTALLER" 2>"$WORK/pages.txt") &
    to_folder_page "$WORK/pages.txt"
    next_page "$WORK/pages.txt" "Setup will install Vantrosk in the following folder" '^Vantrosk Setup'
    wait_text "$WORK/pages.txt" "Start Vantrosk"
    installed "$programDir"
    # The player folder goes before Finish: starting the game makes it again.
    rmdir "$playerDir" || fail "the player folder is not the installer's empty one"
    next_page "$WORK/pages.txt" "Start Vantrosk" '^Vantrosk Setup'
    GAME_DIR="$playerDir"
    play_started "the finish page"
    cp "$WORK/screenshot.png" "$playerDir/screenshot.png"
    wineserver -w
    (WINEDEBUG=+win exec wine "$programDir/uninstall.exe" 2>"$WORK/uninstall.txt") &
    next_page "$WORK/uninstall.txt" "Vantrosk will be uninstalled from the following folder" '^Vantrosk Uninstall'
    grep -aqF "also removes the game's log.txt from your folder" "$WORK/uninstall.txt" ||
        fail "the uninstaller's first page does not say that it removes the game's log"
    next_page "$WORK/uninstall.txt" "Kept your folder $(quoted "$localAppWin")\\\\Vantrosk, with your screenshot in it" '^Vantrosk Uninstall'
    wineserver -w
    removed "$programDir"
    [ -f "$playerDir/screenshot.png" ] || fail "the uninstaller removed the screenshot"
}
