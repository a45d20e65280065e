#!/bin/sh
# Installs the build into a staging folder with DESTDIR and checks the tree: exactly the
# expected files, a valid desktop entry and AppStream metainfo, the manual page and the
# changelog; then starts the staged game through the desktop entry's command and from a
# terminal, and checks where "log.txt" lands.
# Expects BUILD_DIR, SOURCE_DIR, APP_ID and the full install folders in the environment.
. "$SOURCE_DIR/tests/e2e/lib.sh"
# The staged game runs without pin_dri.sh here (the launcher starts it); leaks are the other
# tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

stage="$WORK/stage"
DESTDIR="$stage" cmake --install "$BUILD_DIR" >"$WORK/install.txt" 2>&1 || fail "cmake --install failed: $(cat "$WORK/install.txt")"

doc="$DATADIR/doc/vantrosk"
{
    echo "$BINDIR/vantrosk"
    echo "$LIBEXECDIR/vantrosk/vantrosk-launcher"
    echo "$DATADIR/applications/$APP_ID.desktop"
    echo "$DATADIR/metainfo/$APP_ID.metainfo.xml"
    for size in 16 32 48 64 128 256; do echo "$DATADIR/icons/hicolor/${size}x$size/apps/$APP_ID.png"; done
    echo "$DATADIR/icons/hicolor/scalable/apps/$APP_ID.svg"
    echo "$MANDIR/man6/vantrosk.6.gz"
    for file in copyright LICENSE LICENSE-DejaVu.txt LICENSE-BebasNeue.txt changelog.gz; do echo "$doc/$file"; done
} | sort >"$WORK/expected.txt"
(cd "$stage" && find . ! -type d | sed 's|^\.||' | sort) >"$WORK/installed.txt"
diff -u "$WORK/expected.txt" "$WORK/installed.txt" >&2 || fail "the installed files differ from the expected list"

desktop="$stage$DATADIR/applications/$APP_ID.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$stage$DATADIR/metainfo/$APP_ID.metainfo.xml" || fail "appstreamcli rejects the metainfo"
grep -qx "Icon=$APP_ID" "$desktop" || fail "the desktop entry does not name the icon $APP_ID"
gzip -dc "$stage$MANDIR/man6/vantrosk.6.gz" | grep -q '^\.TH VANTROSK 6' || fail "no section 6 manual page"
gzip -dc "$stage$doc/changelog.gz" | head -n1 | grep -q '^vantrosk (1\.1) ' || fail "the changelog does not open with 1.1"
[ -x "$stage$BINDIR/vantrosk" ] || fail "the game is not executable"

launcher=$(sed -n 's/^Exec=//p' "$desktop")
[ "$launcher" = "$LIBEXECDIR/vantrosk/vantrosk-launcher" ] || fail "Exec is '$launcher'"
[ -x "$stage$launcher" ] || fail "the launcher is not executable"

start_x 640x480x24

# run_case NAME XDG_STATE_HOME|- COMMAND EXPECTED_FOLDER: starts COMMAND from an empty folder with
# an empty HOME, waits for the menu in EXPECTED_FOLDER/log.txt, quits with Escape.
run_case() {
    name=$1 xdg=$2 command=$3 expected=$4
    home="$WORK/$name/home"
    cwd="$WORK/$name/cwd"
    mkdir -p "$home" "$cwd"
    (
        cd "$cwd"
        export HOME="$home"
        if [ "$xdg" = "-" ]; then unset XDG_STATE_HOME; else export XDG_STATE_HOME="$xdg"; fi
        exec "$command" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt"
    ) &
    GAME_PID=$! GAME_WINDOW="" GAME_DIR="$expected"
    for _ in $(seq 1 300); do
        if grep -qF "StateMenu::Start()" "$expected/log.txt" 2>/dev/null; then break; fi
        kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game exited before its menu"
        sleep 0.1
    done
    grep -qF "StateMenu::Start()" "$expected/log.txt" 2>/dev/null || fail "$name: no log.txt in $expected"
    tap Escape
    wait_exit 15
    [ "$EXIT_CODE" -eq 0 ] || fail "$name: exit code $EXIT_CODE"
}

# From the desktop menu: the state folder, created when missing, private to the player.
cd "$WORK"
for row in "xdg|$WORK/xdg/state|$WORK/xdg/state/vantrosk" \
           "unset|-|$WORK/unset/home/.local/state/vantrosk" \
           "empty||$WORK/empty/home/.local/state/vantrosk" \
           "relative|relative/state|$WORK/relative/home/.local/state/vantrosk"; do
    name=${row%%|*} rest=${row#*|}
    xdg=${rest%%|*} expected=${rest#*|}
    run_case "$name" "$xdg" "$stage$launcher" "$expected"
    [ "$(stat -c %a "$expected")" = 700 ] || fail "$name: the state folder is not private"
    [ -e "$WORK/$name/cwd/log.txt" ] && fail "$name: the launcher wrote into the folder it was started from"
    [ -e "$WORK/$name/cwd/relative" ] && fail "$name: a relative XDG_STATE_HOME was used"
done

# From a terminal: the current folder, as always, and no state folder.
run_case terminal - "$stage$BINDIR/vantrosk" "$WORK/terminal/cwd"
[ -e "$WORK/terminal/home/.local" ] && fail "terminal: the game made a state folder"
echo "install tree: OK"
