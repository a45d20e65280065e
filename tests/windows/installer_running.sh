# Installer cases of the game itself: running while it is installed over or uninstalled, alone
# without its folder, and in a folder that takes no new files (sourced by installer_case.sh).

# Silently, with the game running: the uninstaller and the installer end with exit code 3 and
# change nothing; once it is closed, both work.
case_running() {
    install
    [ "$STATUS" -eq 0 ] || fail "the installer failed ($STATUS)"
    start_installed
    before=$(snapshot "$programDir")
    uninstall_status "$programDir" "$programWin"
    [ "$STATUS" -eq 3 ] || fail "the uninstaller did not refuse to run beside the game (exit code $STATUS)"
    [ "$before" = "$(snapshot "$programDir")" ] || fail "the refused uninstall changed something"
    install
    [ "$STATUS" -eq 3 ] || fail "the installer did not refuse to install over the running game (exit code $STATUS)"
    [ "$before" = "$(snapshot "$programDir")" ] || fail "the refused installation changed something"
    focus_game
    quit_game "the shortcut"
    # A copy of the game from the zip, running in the player folder, holds the log there.
    mkdir -p "$WORK/unpacked"
    cp -r "$ZIPTREE/." "$WORK/unpacked/"
    rm "$playerDir/log.txt"
    (cd "$playerDir" && exec wine "$WORK/unpacked/vantrosk.exe" >/dev/null 2>&1) &
    GAME_WINDOW=""
    find_game_window
    GAME_PID=$(xdotool getwindowpid "$GAME_WINDOW") || fail "the game window names no process"
    wait_log "StateMenu::Start()"
    before=$(snapshot "$programDir"; ls -l --time-style=+%s.%N "$playerDir/log.txt")
    uninstall_status "$programDir" "$programWin"
    [ "$STATUS" -eq 3 ] || fail "the uninstaller did not see the game running in the player folder (exit code $STATUS)"
    [ "$before" = "$(snapshot "$programDir"; ls -l --time-style=+%s.%N "$playerDir/log.txt")" ] ||
        fail "the refused uninstall changed something"
    quit_game "the zip"
    uninstall_status "$programDir" "$programWin"
    [ "$STATUS" -eq 0 ] || fail "the uninstaller failed after the game closed ($STATUS)"
    removed "$programDir"
    [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
    [ -z "$(registered)" ] || fail "the uninstaller left the installed-programs entry"
}

# Page by page, with the game running: the installer and the uninstaller each ask for it to be
# closed, and go on with Retry once it is.
case_running_pages() {
    install
    [ "$STATUS" -eq 0 ] || fail "the installer failed ($STATUS)"
    start_installed
    before=$(snapshot "$programDir")
    (WINEDEBUG=+win exec wine "$INSTALLER" 2>"$WORK/over.txt") &
    next_page "$WORK/over.txt" "Vantrosk is a single-player 2D arcade game" '^Vantrosk Setup'
    next_page "$WORK/over.txt" "click I Agree to continue" '^Vantrosk Setup'
    next_page "$WORK/over.txt" "Setup will install Vantrosk in the following folder" '^Vantrosk Setup'
    wait_text "$WORK/over.txt" "Vantrosk is running. Close it, then click Retry."
    [ "$before" = "$(snapshot "$programDir")" ] || fail "the installer wrote beside the running game"
    end_game
    answer_box "$WORK/over.txt" "Vantrosk is running. Close it, then click Retry." '^Vantrosk Setup'
    next_page "$WORK/over.txt" "Start Vantrosk" '^Vantrosk Setup'
    installed "$programDir"
    follow_game "the finish page"
    end_game
    wineserver -w
    start_installed
    (WINEDEBUG=+win exec wine "$programDir/uninstall.exe" 2>"$WORK/uninstall.txt") &
    next_page "$WORK/uninstall.txt" "Vantrosk will be uninstalled from the following folder" '^Vantrosk Uninstall'
    wait_text "$WORK/uninstall.txt" "Vantrosk is running. Close it, then click Retry."
    installed "$programDir"
    [ -f "$shortcut" ] || fail "the uninstaller removed the shortcut beside the running game"
    end_game
    answer_box "$WORK/uninstall.txt" "Vantrosk is running. Close it, then click Retry." '^Vantrosk Uninstall'
    next_page "$WORK/uninstall.txt" "Vantrosk has been removed from" '^Vantrosk Uninstall'
    wineserver -w
    removed "$programDir"
    [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
    [ -z "$(registered)" ] || fail "the uninstaller left the installed-programs entry"
}

# vantrosk.exe alone, as when started inside the zip: a message says to unpack the whole folder,
# and the game writes nothing.
case_alone() {
    mkdir -p "$WORK/alone"
    cp "$ZIPTREE/vantrosk.exe" "$WORK/alone/"
    (cd "$WORK/alone" && status=0 && { WINEDEBUG=+win wine ./vantrosk.exe 2>"$WORK/alone.txt" || status=$?; } &&
        echo "$status" >"$WORK/alone.status") &
    answer_box "$WORK/alone.txt" "OpenAL32.dll is missing beside vantrosk.exe" '^Vantrosk$'
    grep -aqF "Unpack the whole Vantrosk folder" "$WORK/alone.txt" || fail "the message does not say to unpack the folder"
    for _ in $(seq 1 300); do
        [ -s "$WORK/alone.status" ] && break
        sleep 0.1
    done
    [ "$(cat "$WORK/alone.status" 2>/dev/null)" = 1 ] || fail "the game alone ended with '$(cat "$WORK/alone.status" 2>/dev/null)', not 1"
    [ "$(ls -A "$WORK/alone")" = vantrosk.exe ] || fail "the game alone wrote $(ls -A "$WORK/alone")"
    [ ! -e "$playerDir" ] || fail "the game alone made its player folder"
}

# A folder whose log.txt can be written but that takes no new file: the game moves to the player
# folder, where S saves the screenshot, and the folder's log stays as it was.
case_no_new_files() {
    folder="$WORK/fixed"
    mkdir -p "$folder"
    cp -r "$ZIPTREE/." "$folder/"
    echo "an older log" >"$folder/log.txt"
    chmod 666 "$folder/log.txt"
    read_only_folder "$folder"
    if [ "$(id -u)" -eq 0 ]; then
        # Root writes anywhere: the log alone is a writable file bound over the read-only one.
        cp "$folder/log.txt" "$WORK/writable-log.txt"
        mount --bind "$WORK/writable-log.txt" "$folder/log.txt" || fail "cannot bind the writable log"
        FIXED_LOG="$folder/log.txt"
    fi
    { echo "x" >"$folder/new.txt"; } 2>/dev/null && fail "the fixture folder takes new files"
    GAME_DIR="$playerDir"
    (cd "$folder" && exec wine ./vantrosk.exe >/dev/null 2>&1) &
    GAME_PID=""
    for _ in $(seq 1 300); do
        [ -f "$playerDir/log.txt" ] && break
        sleep 0.1
    done
    find_game_window
    GAME_PID=$(xdotool getwindowpid "$GAME_WINDOW") || fail "the game window names no process"
    wait_log "StateMenu::Start()"
    head -n 1 "$playerDir/log.txt" | grep -qF "log.txt cannot be written in" || fail "the log does not say it moved"
    focus_game
    frame_mark
    [ -f "$playerDir/screenshot.png" ] || fail "S saved no screenshot in the player folder"
    quit_game "the folder"
    [ "$(cat "$folder/log.txt")" = "an older log" ] || fail "the game wrote the log of the folder it left"
    wineserver -w
    if [ -n "${FIXED_LOG:-}" ]; then umount "$FIXED_LOG"; FIXED_LOG=""; fi
}
