# Shared functions of the installer cases (sourced by tests/windows/installer_case.sh after
# tests/e2e/lib.sh): the case's fresh Wine prefix, silent installs and uninstalls, checks of the
# program folder, and the page-by-page helpers that read Wine's trace of window texts.

# fresh_prefix NAME: the case's own Wine prefix, copied from the template that installer.sh made.
fresh_prefix() {
    WINEPREFIX="$WORK/prefix-$1"
    export WINEPREFIX
    cp -a "$TEMPLATE" "$WINEPREFIX"
    localAppWin=$(winpath LOCALAPPDATA)
    appDataWin=$(winpath APPDATA)
    localApp=$(unixpath "$localAppWin")
    startMenu=$(unixpath "$appDataWin\\Microsoft\\Windows\\Start Menu\\Programs")
    [ -d "$localApp" ] || fail "no local application-data folder in the prefix ($localApp)"
    programDir="$localApp/Programs/Vantrosk"
    programWin="$localAppWin\\Programs\\Vantrosk"
    playerDir="$localApp/Vantrosk"
    shortcut="$startMenu/Vantrosk.lnk"
    echo "-- installer case $1"
}
# Windows paths of the prefix's user folders, and their Linux paths.
winpath() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unixpath() { winepath -u "$1" 2>/dev/null; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrosk'
# entry VALUE: a value of the programs entry, empty without one.
entry() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*[[:space:]]*//p'
}
registered() { entry InstallLocation; }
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
# uninstall_status FOLDER WINFOLDER: a silent uninstall of FOLDER that reports its own exit code
# (in STATUS): a copy of the uninstaller run with _?=, as its own copy in the temporary folder is.
uninstall_status() {
    cp "$1/uninstall.exe" "$WORK/uninstall-copy.exe"
    STATUS=0
    wine "$WORK/uninstall-copy.exe" /S "_?=$2" || STATUS=$?
}
# installed FOLDER: fails unless every file of the zip is in FOLDER, with the uninstaller.
installed() {
    (cd "$ZIPTREE" && find . -type f) | while read -r f; do
        cmp -s "$ZIPTREE/$f" "$1/$f" || fail "$1/$f is not the zip's"
    done
    [ -f "$1/uninstall.exe" ] || fail "no uninstaller in $1"
}
# removed FOLDER: fails if any file of the installation is left in FOLDER.
removed() {
    (cd "$ZIPTREE" && find . -type f; echo ./uninstall.exe; echo ./uninstall.ini) | while read -r f; do
        [ ! -e "$1/$f" ] || fail "the uninstaller left $1/$f"
    done
}
# snapshot FOLDER: the files of FOLDER with their dates, the programs entry and the shortcut.
snapshot() {
    (cd "$1" 2>/dev/null && find . -exec ls -ld --time-style=+%s.%N {} + | sort) || true
    registered
    ls -l --time-style=+%s.%N "$shortcut" 2>&1 || true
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
# default button: Next, I Agree, Install, Finish, Uninstall).
next_page() {
    wait_text "$1" "$2"
    window=$(xdotool search --sync --onlyvisible --name "$3" | head -n1)
    focus_window "$window"
    xdotool key Return
}
# answer_box FILE TEXT NAME: once a message box showing TEXT is up, Enter on it (its first
# button: Retry, OK). The box is the smallest visible window named NAME.
answer_box() {
    wait_text "$1" "$2"
    box=""
    for _ in $(seq 1 100); do
        box=$(for w in $(xdotool search --onlyvisible --name "$3"); do
            eval "$(xdotool getwindowgeometry --shell "$w")"
            echo "$((WIDTH * HEIGHT)) $w"
        done | sort -n | head -n1 | cut -d' ' -f2)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no message box for '$2'"
    # A key that comes just as the box takes the focus can be lost: again until the box is gone.
    # Wine takes the box for the active window only once the focus is given to it from outside.
    for _ in $(seq 1 40); do
        xdotool windowfocus "$box" 2>/dev/null || true
        sleep 0.2
        xdotool key Return
        sleep 0.5
        xdotool search --onlyvisible --name "$3" | grep -qx "$box" || return 0
    done
    fail "the message box for '$2' stayed"
}
# quoted TEXT: TEXT as Wine's trace writes it, each backslash doubled.
quoted() { printf "%s\n" "$1" | sed 's/\\/\\\\/g'; }

# start_installed: starts the installed game as the Start menu does and waits for its menu; the
# game's process is then GAME_PID, its window GAME_WINDOW.
start_installed() {
    GAME_DIR="$playerDir"
    (cd "$WORK" && wine start "$appDataWin\\Microsoft\\Windows\\Start Menu\\Programs\\Vantrosk.lnk") ||
        fail "the shortcut did not start"
    follow_game "the shortcut"
}
# follow_game WHAT: finds the game that WHAT started from the program folder and waits for its menu.
follow_game() {
    for _ in $(seq 1 300); do
        GAME_PID=$(pgrep -n -f 'Programs.Vantrosk.vantrosk\.exe' || true)
        [ -z "$GAME_PID" ] || break
        sleep 0.1
    done
    [ -n "$GAME_PID" ] || fail "$1 started no game"
    GAME_WINDOW=""
    find_game_window
    # The process that owns the window: Wine's launchers on the way match the program path too.
    GAME_PID=$(xdotool getwindowpid "$GAME_WINDOW") || fail "the game window names no process"
    wait_log "StateMenu::Start()"
}
# end_game: the game is ended from outside, as when the player closes it while another program's
# window has the focus (Wine passes keys to a game only while it is the active window).
end_game() {
    kill "$GAME_PID" 2>/dev/null || true
    for _ in $(seq 1 200); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
    GAME_PID=""
}
# quit_game WHAT: Escape on the menu, and the game is gone.
quit_game() {
    tap Escape
    for _ in $(seq 1 200); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game from $1 did not quit on Escape"
    GAME_PID=""
}
# play_started WHAT: follows the game that WHAT started in the player folder, takes one screenshot
# there (kept in $WORK) and quits it with Escape.
play_started() {
    follow_game "$1"
    focus_game
    frame_mark
    [ -f "$GAME_DIR/screenshot.png" ] || fail "no screenshot.png in $GAME_DIR: $(ls -A "$GAME_DIR")"
    # The key taps below take screenshots of their own and remove them: this one is kept.
    cp "$GAME_DIR/screenshot.png" "$WORK/screenshot.png"
    quit_game "$1"
}
