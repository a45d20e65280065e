#!/bin/sh
# Installs the build into a staging folder with DESTDIR and checks the tree: exactly the
# expected files, a valid desktop entry and AppStream metainfo, the manual page and the
# changelog. Then starts the staged game through the desktop launcher in every folder case (the
# state folder, and the fallbacks when a folder cannot be written), through a symbolic link and
# with CDPATH exported, and from a terminal, and checks where "log.txt" lands, what the launcher
# says and that the game runs by its clean installed path. Last, installs with --prefix under a
# folder name with a space and starts the desktop entry there with GLib's launcher.
# Expects BUILD_DIR, SOURCE_DIR, APP_ID, PREFIX and the full install folders in the environment.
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
    for file in copyright changelog.gz; do echo "$doc/$file"; done
} | sort >"$WORK/expected.txt"
(cd "$stage" && find . ! -type d | sed 's|^\.||' | sort) >"$WORK/installed.txt"
diff -u "$WORK/expected.txt" "$WORK/installed.txt" >&2 || fail "the installed files differ from the expected list"

desktop="$stage$DATADIR/applications/$APP_ID.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
# Not even a pedantic hint (such as a capital letter in the id).
appstreamcli validate --no-net --pedantic "$stage$DATADIR/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream.txt" ||
    fail "appstreamcli rejects the metainfo: $(cat "$WORK/appstream.txt")"
if grep '^[EWIP]: ' "$WORK/appstream.txt" >&2; then fail "appstreamcli notes the metainfo"; fi
grep -qx "Icon=$APP_ID" "$desktop" || fail "the desktop entry does not name the icon $APP_ID"
gzip -dc "$stage$MANDIR/man6/vantrosk.6.gz" | grep -q '^\.TH VANTROSK 6' || fail "no section 6 manual page"
gzip -dc "$stage$doc/changelog.gz" | head -n1 | grep -q '^vantrosk (1\.1) ' || fail "the changelog does not open with 1.1"
[ -x "$stage$BINDIR/vantrosk" ] || fail "the game is not executable"

launcher=$(sed -n 's/^Exec=//p' "$desktop")
[ "$launcher" = "$LIBEXECDIR/vantrosk/vantrosk-launcher" ] || fail "Exec is '$launcher'"
[ -x "$stage$launcher" ] || fail "the launcher is not executable"

start_x 640x480x24

# The staged game runs as an ordinary user, so that folders without write permission really
# cannot be written (root writes anywhere): as nobody when the test runs as root.
if [ "$(id -u)" -eq 0 ]; then
    player="setpriv --reuid=65534 --regid=65534 --clear-groups --"
    chmod 755 "$WORK"
else
    player=""
fi
uid=$($player id -u)

# run_case NAME COMMAND EXPECTED: starts COMMAND as the player from $cwd (default: an empty folder)
# with HOME=$home, XDG_STATE_HOME=$xdg and TMPDIR=$tmp ("-" unsets one), waits for the menu in
# EXPECTED/log.txt, takes the screenshots of a key tap there, quits with Escape, and checks that
# the game ran by its clean installed path.
run_case() {
    name=$1 command=$2 expected=$3
    (
        cd "${cwd:-$WORK/$name/cwd}"
        for var in HOME:"$home" XDG_STATE_HOME:"$xdg" TMPDIR:"$tmp"; do
            if [ "${var#*:}" = "-" ]; then unset "${var%%:*}"; else export "${var%%:*}=${var#*:}"; fi
        done
        # shellcheck disable=SC2086
        exec $player "$command" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt"
    ) &
    GAME_PID=$! GAME_WINDOW="" GAME_DIR="$expected"
    for _ in $(seq 1 300); do
        if grep -qF "StateMenu::Start()" "$expected/log.txt" 2>/dev/null; then break; fi
        kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game exited before its menu"
        sleep 0.1
    done
    grep -qF "StateMenu::Start()" "$expected/log.txt" 2>/dev/null || fail "$name: no log.txt in $expected"
    game=$(tr '\0' '\n' <"/proc/$GAME_PID/cmdline" | head -n1)
    [ "$game" = "$(readlink -f "$stage")$BINDIR/vantrosk" ] || fail "$name: the game runs as '$game'"
    tap Escape
    wait_exit 15
    [ "$EXIT_CODE" -eq 0 ] || fail "$name: exit code $EXIT_CODE"
    cp "$WORK/stderr.txt" "$WORK/$name/stderr.txt"
}

# case_folders NAME: an empty home, current and temporary folder for the case, the player's own.
case_folders() {
    c="$WORK/$1"
    mkdir -p "$c/home" "$c/cwd" "$c/tmp"
    own "$c"
    home="$c/home" xdg=- tmp="$c/tmp" cwd=""
}

# own PATH...: gives the paths to the player.
own() {
    [ -z "$player" ] || chown -R 65534:65534 "$@"
}

# quiet NAME / says NAME TEXT...: the launcher said nothing / said each TEXT on standard error.
quiet() {
    if grep '^vantrosk:' "$WORK/$1/stderr.txt" >&2; then fail "$1: the launcher was not quiet"; fi
}
says() {
    name=$1
    shift
    for text in "$@"; do
        grep -qF -- "$text" "$WORK/$name/stderr.txt" || { cat "$WORK/$name/stderr.txt" >&2; fail "$name: no '$text' on stderr"; }
    done
}

launcher="$stage$launcher"
cd "$WORK"

# From the desktop menu: the state folder, created when missing, private to the player.
for row in "xdg|$WORK/xdg/state|$WORK/xdg/state/vantrosk" \
           "unset|-|$WORK/unset/home/.local/state/vantrosk" \
           "empty||$WORK/empty/home/.local/state/vantrosk" \
           "relative|relative/state|$WORK/relative/home/.local/state/vantrosk"; do
    name=${row%%|*} rest=${row#*|}
    case_folders "$name"
    xdg=${rest%%|*} expected=${rest#*|}
    run_case "$name" "$launcher" "$expected"
    quiet "$name"
    [ "$(stat -c %a "$expected")" = 700 ] || fail "$name: the state folder is not private"
    [ -e "$WORK/$name/cwd/log.txt" ] && fail "$name: the launcher wrote into the folder it was started from"
    [ -e "$WORK/$name/cwd/relative" ] && fail "$name: a relative XDG_STATE_HOME was used"
done

# Folders that cannot be written: the launcher takes the next one and says which and why. Each row:
# name | what is set up | expected folder | texts on stderr (";"-separated). $c is the case's folder.
while IFS='|' read -r name setup expected texts; do
    [ -n "$name" ] || continue
    case_folders "$name"
    eval "$setup"
    eval "expected=\"$expected\" texts=\"$texts\""
    run_case "$name" "$launcher" "$expected"
    old_ifs=$IFS IFS=';'
    # shellcheck disable=SC2086
    says "$name" $texts
    IFS=$old_ifs
done <<ROWS
xdg_parent_read_only|mkdir -m 555 \$c/ro; own \$c/ro; xdg=\$c/ro/state|\$c/home/.local/state/vantrosk|\$c/ro/state/vantrosk cannot be used (Permission denied);go to \$c/home/.local/state/vantrosk
xdg_parent_not_folder|: >\$c/file; xdg=\$c/file/state|\$c/home/.local/state/vantrosk|\$c/file/state/vantrosk cannot be used (Not a directory);go to \$c/home/.local/state/vantrosk
state_folder_read_only|mkdir -p \$c/xdg/vantrosk; own \$c/xdg; chmod 555 \$c/xdg/vantrosk; xdg=\$c/xdg|\$c/home/.local/state/vantrosk|\$c/xdg/vantrosk cannot be used (the folder is read-only)
log_read_only|mkdir -p \$c/home/.local/state/vantrosk; : >\$c/home/.local/state/vantrosk/log.txt; own \$c/home; chmod 444 \$c/home/.local/state/vantrosk/log.txt|\$c/tmp/vantrosk-$uid|log.txt is read-only;go to \$c/tmp/vantrosk-$uid
home_unset|home=-|\$c/tmp/vantrosk-$uid|HOME is not set;go to \$c/tmp/vantrosk-$uid
home_read_only|chmod 555 \$c/home|\$c/tmp/vantrosk-$uid|\$c/home/.local/state/vantrosk cannot be used (Permission denied);go to \$c/tmp/vantrosk-$uid
nothing_writable|chmod 555 \$c/home \$c/tmp|\$c/cwd|\$c/tmp/vantrosk-$uid cannot be used (Permission denied);the game runs in \$c/cwd
ROWS
[ "$(stat -c %a "$WORK/home_unset/tmp/vantrosk-$uid")" = 700 ] || fail "home_unset: the temporary folder is not private"

# HOME unset does not matter while XDG_STATE_HOME is usable.
case_folders home_unset_xdg
home=- xdg="$c/home"
run_case home_unset_xdg "$launcher" "$c/home/vantrosk"
quiet home_unset_xdg

# Through a symbolic link in ~/bin, and by a relative path with CDPATH exported: the launcher finds
# the game from its real location and prints nothing.
case_folders link
mkdir -p "$c/home/bin"
ln -s "$launcher" "$c/home/bin/vantrosk"
run_case link "$c/home/bin/vantrosk" "$c/home/.local/state/vantrosk"
quiet link
case_folders cdpath
cwd="$stage$LIBEXECDIR"
export CDPATH=.
run_case cdpath vantrosk/vantrosk-launcher "$c/home/.local/state/vantrosk"
unset CDPATH
quiet cdpath

# From a terminal: the current folder, as always, and no state folder.
case_folders terminal
run_case terminal "$stage$BINDIR/vantrosk" "$WORK/terminal/cwd"
[ -e "$WORK/terminal/home/.local" ] && fail "terminal: the game made a state folder"

# A prefix given at install time, with a space in it: the desktop entry names the launcher there,
# quoted, and a desktop (GLib's launcher) starts the game from it.
prefix="$WORK/My Games"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install-prefix.txt" 2>&1 ||
    fail "cmake --install --prefix failed: $(cat "$WORK/install-prefix.txt")"
entry="$prefix/${DATADIR#"$PREFIX"/}/applications/$APP_ID.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry installed with --prefix"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "\"$prefix/${LIBEXECDIR#"$PREFIX"/}/vantrosk/vantrosk-launcher\"" ] ||
    fail "Exec under the prefix '$prefix' is '$exec_line'"
case_folders gio
(
    export HOME="$home" XDG_STATE_HOME="$c/xdg"
    mkdir -p "$XDG_STATE_HOME"
    exec gio launch "$entry" >"$WORK/gio.txt" 2>&1
) || fail "gio launch failed: $(cat "$WORK/gio.txt")"
for _ in $(seq 1 300); do
    if grep -qF "StateMenu::Start()" "$c/xdg/vantrosk/log.txt" 2>/dev/null; then break; fi
    sleep 0.1
done
grep -qF "StateMenu::Start()" "$c/xdg/vantrosk/log.txt" 2>/dev/null || fail "gio: the entry under '$prefix' started no game"
game="$prefix/${BINDIR#"$PREFIX"/}/vantrosk"
for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/exe" 2>/dev/null)" = "$game" ] && GAME_PID=${pid#/proc/}
done
[ -n "$GAME_PID" ] || fail "gio: no game process from '$prefix'"
[ "$(tr '\0' '\n' <"/proc/$GAME_PID/cmdline" | head -n1)" = "$game" ] || fail "gio: the game does not run as '$game'"
kill -TERM "$GAME_PID"
for _ in $(seq 1 150); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "gio: the game did not end on SIGTERM"
GAME_PID=""
echo "install tree: OK"
