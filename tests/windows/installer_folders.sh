# Installer cases of the folder it is given (sourced by tests/windows/installer_case.sh).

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

# Folders above the program folder that the installer made go with it when left empty; one the
# player put a file in stays.
case_parents() {
    drive=$(unixpath 'C:\')
    (export LC_ALL=C.UTF-8; install 'C:\SpieleFürJörg\Neu\Vantrosk'; echo "$STATUS" >"$WORK/status")
    [ "$(cat "$WORK/status")" -eq 0 ] || fail "the installer failed ($(cat "$WORK/status"))"
    installed "$drive/SpieleFürJörg/Neu/Vantrosk"
    uninstall "$drive/SpieleFürJörg/Neu/Vantrosk"
    [ ! -e "$drive/SpieleFürJörg" ] || fail "the uninstaller left the empty folders it made: $(find "$drive/SpieleFürJörg")"
    mkdir -p "$localApp/Kept"
    install "$localAppWin\\Kept\\Deep\\Vantrosk"
    [ "$STATUS" -eq 0 ] || fail "the installer failed ($STATUS)"
    echo "mine" >"$localApp/Kept/Deep/mine.txt"
    uninstall "$localApp/Kept/Deep/Vantrosk"
    [ ! -e "$localApp/Kept/Deep/Vantrosk" ] || fail "the uninstaller left its folder"
    [ "$(cat "$localApp/Kept/Deep/mine.txt")" = mine ] || fail "the uninstaller removed a file of the player's"
}

case_foreign() {
    # Folders that are not an installation of this game, however much they look like one.
    mkdir -p "$localApp/Thesis" "$localApp/Copy"
    echo "chapter 1" >"$localApp/Thesis/thesis.docx"
    echo "stray" >"$localApp/Thesis/vantrosk.exe"
    cp "$ZIPTREE/vantrosk.exe" "$localApp/Copy/vantrosk.exe"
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

# The player folder named another way: with a \\?\ prefix, through a link, by a short name.
case_aliases() {
    refused "\\\\?\\$localAppWin\\Vantrosk" "$playerDir"
    refused "\\\\?\\$localAppWin\\Vantrosk\\Program" "$playerDir"
    mkdir -p "$playerDir"
    drive=$(unixpath 'C:\')
    ln -s "$playerDir" "$drive/PlayerLink"
    ln -s "$localApp" "$drive/AppLink"
    refused 'C:\PlayerLink' "$playerDir"
    refused 'C:\PlayerLink\Program' "$playerDir"
    refused 'C:\AppLink\Vantrosk\New' "$playerDir"
    rmdir "$playerDir"
    refused 'C:\AppLink\Vantrosk' "$localApp"
    # A short name: the local application folder moved to one with a long name, as the shell sees it.
    # (No spaces: Wine quotes an argument with one, and NSIS reads no quoted /D=.)
    long="${localAppWin}LongName"
    longDir="${localApp}LongName"
    mkdir -p "$longDir"
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
        /v 'Local AppData' /t REG_EXPAND_SZ /d "$long" /f >/dev/null 2>&1 || fail "could not move the local application folder"
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
        /v 'Local AppData' /t REG_SZ /d "$long" /f >/dev/null 2>&1 || true
    wineserver -w
    short=$(winepath -s "$long" 2>/dev/null)
    [ -n "$short" ] && [ "$short" != "$long" ] || fail "no short name for $long ($short)"
    refused "$short\\Vantrosk" "$longDir"
    refused "$short\\Vantrosk\\Program" "$longDir"
    # The program folder by its short name is still the installation that the registry names.
    install "$long\\Programs\\Vantrosk"
    [ "$STATUS" -eq 0 ] || fail "the installer refused a folder beside the player folder ($STATUS)"
    [ -d "$longDir/Vantrosk" ] || fail "the installer's player folder is not in the moved folder"
    install "$short\\Programs\\Vantrosk"
    [ "$STATUS" -eq 0 ] || fail "the installer refused its own installation named by a short name ($STATUS)"
    uninstall_status "$longDir/Programs/Vantrosk" "$short\\Programs\\Vantrosk"
    [ "$STATUS" -eq 0 ] || fail "the uninstaller failed ($STATUS)"
    wineserver -w
    removed "$longDir/Programs/Vantrosk"
    [ ! -e "$shortcut" ] || fail "the uninstaller started by a short name left the shortcut"
    [ -z "$(registered)" ] || fail "the uninstaller started by a short name left the programs entry"
}

# The root of a drive, and a drive that is an empty folder: refused, not swapped for another.
case_roots() {
    drive=$(unixpath 'C:\')
    driveBefore=$(ls -A "$drive")
    refused 'C:\' "$localApp"
    [ "$driveBefore" = "$(ls -A "$drive")" ] || fail "the refused installation into C:\\ changed the drive"
    mkdir -p "$WORK/drive-d"
    ln -s "$WORK/drive-d" "$WINEPREFIX/dosdevices/d:"
    refused 'D:\' "$WORK/drive-d"
    refused 'D:' "$WORK/drive-d"
    [ -z "$(ls -A "$WORK/drive-d")" ] || fail "the refused installation wrote into D:"
    [ ! -e "$programDir" ] || fail "a refused root installed into the default folder"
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
    refused "$programWin" "$programDir"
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
