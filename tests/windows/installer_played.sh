# Installer cases of a played installation (sourced by tests/windows/installer_case.sh).

case_played() {
    install
    [ "$STATUS" -eq 0 ] || fail "the installer failed ($STATUS)"
    installed "$programDir"
    [ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
    [ -d "$playerDir" ] || fail "the installer made no player folder $playerDir"
    [ "$(registered)" = "$programWin" ] || fail "the programs entry names $(registered)"
    # The release's version, and a size that counts every installed file, the uninstaller too.
    [ "$(entry DisplayVersion)" = "$VERSION" ] || fail "the programs entry has version '$(entry DisplayVersion)', not $VERSION"
    size=$(printf '%d' "$(entry EstimatedSize)")
    files=$(find "$programDir" -type f -printf '%s\n' | awk '{ kb += int(($1 + 1023) / 1024) } END { print kb }')
    [ "$size" -ge "$files" ] && [ "$size" -le $((files + 64)) ] ||
        fail "the programs entry's size $size KB is not that of the installed files ($files KB)"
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

# Started from its program folder (a double click in "Open file location"), the game keeps its
# log and screenshot in the player folder: the program folder is the installer's.
case_program() {
    install
    [ "$STATUS" -eq 0 ] || fail "the installer failed ($STATUS)"
    GAME_DIR="$playerDir"
    (cd "$programDir" && exec wine "$programWin\\vantrosk.exe" >/dev/null 2>&1) &
    play_started "the program folder"
    head -n 1 "$playerDir/log.txt" | grep -qF "installed program's folder" ||
        fail "the log does not say why it left the program folder: $(head -n 1 "$playerDir/log.txt")"
    for f in log.txt screenshot.png; do
        [ ! -e "$programDir/$f" ] || fail "the game wrote $f into its program folder"
    done
    ls "$programDir" | grep -q '^vantrosk-check' && fail "the game left its trial file in the program folder"
    uninstall "$programDir"
    [ ! -e "$programDir" ] || fail "the uninstaller left the program folder: $(ls -A "$programDir")"
}
