#!/bin/sh
# Installs the build into a staging folder with DESTDIR and checks the tree: exactly the
# expected files, a valid desktop entry and AppStream metainfo, the manual page and the
# changelog of this version. Then starts the staged game through the launcher (vantrosk on PATH)
# in the usual state-folder cases, typed in a folder of the player's own files, and directly, and
# checks where "log.txt" lands and that the game runs by its clean installed path. Last, installs with --prefix under a folder name with a space and starts the
# desktop entry there with GLib's launcher. (The launcher's fallbacks: launcher_cases.sh.)
. "$SOURCE_DIR/tests/install/stage.sh"

doc="$DATADIR/doc/vantrosk"
{
    echo "$BINDIR/vantrosk"
    echo "$LIBEXECDIR/vantrosk/vantrosk"
    echo "$DATADIR/applications/$APP_ID.desktop"
    echo "$DATADIR/metainfo/$APP_ID.metainfo.xml"
    for size in 16 32 48 64 128 256; do echo "$DATADIR/icons/hicolor/${size}x$size/apps/$APP_ID.png"; done
    echo "$DATADIR/icons/hicolor/scalable/apps/$APP_ID.svg"
    echo "$MANDIR/man6/vantrosk.6.gz"
    for file in copyright changelog.gz; do echo "$doc/$file"; done
    # A self-contained game also brings the copyright files of the libraries inside it.
    if [ "$OWN_LIBRARIES" = ON ]; then
        for library in sfml freetype flac ogg vorbis cjson libstdc++; do echo "$doc/libraries/$library.copyright"; done
    fi
} | sort >"$WORK/expected.txt"
(cd "$stage" && find . ! -type d | sed 's|^\.||' | sort) >"$WORK/installed.txt"
diff -u "$WORK/expected.txt" "$WORK/installed.txt" >&2 || fail "the installed files differ from the expected list"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
# Not even a pedantic hint (such as a capital letter in the id).
appstreamcli validate --no-net --pedantic "$stage$DATADIR/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream.txt" ||
    fail "appstreamcli rejects the metainfo: $(cat "$WORK/appstream.txt")"
# AppStream before 1.0 (Debian 12) does not know <developer>, which replaced <developer_name>
# (deprecated from 1.0 on): from such a validator that one note, and only that, is let through.
case "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" in
    0.*) sed -i "/^I: $APP_ID:[0-9]*: unknown-tag developer\$/d" "$WORK/appstream.txt" ;;
esac
if grep '^[EWIP]: ' "$WORK/appstream.txt" >&2; then fail "appstreamcli notes the metainfo"; fi
grep -qx "Icon=$APP_ID" "$desktop" || fail "the desktop entry does not name the icon $APP_ID"
gzip -dc "$stage$MANDIR/man6/vantrosk.6.gz" | grep -q '^\.TH VANTROSK 6' || fail "no section 6 manual page"
# The changelog opens with the newest release of CHANGELOG.md (which the build wants to be $VERSION).
newest=$(sed -n 's/^## \([0-9][0-9.]*\) (.*/\1/p' "$SOURCE_DIR/CHANGELOG.md" | head -n1)
gzip -dc "$stage$doc/changelog.gz" | head -n1 | grep -qF "vantrosk ($newest) " || fail "the changelog does not open with $newest"
[ -x "$installed_game" ] || fail "the game is not executable"
grep -q "<release version=\"$VERSION\"" "$stage$DATADIR/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo names no release $VERSION"

# vantrosk on PATH is the launcher; the desktop entry runs it by its full path.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "$BINDIR/vantrosk" ] || fail "Exec is '$exec_line'"
[ -x "$launcher" ] || fail "the launcher is not executable"
head -n1 "$launcher" | grep -qx '#!/bin/sh' || fail "$BINDIR/vantrosk is not the launcher"
# Its glibc floor is the installed game's.
floor=$(objdump -T "$installed_game" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n1)
grep -qx "floor=$floor" "$launcher" || fail "the launcher's glibc floor is not the game's $floor: $(grep '^floor=' "$launcher")"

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

# Typed in a terminal as vantrosk (on PATH) in a folder that holds the player's own log.txt and
# screenshot.png: the state folder, as from the menu, and the player's files untouched.
case_folders typed
printf 'my own notes\n' >"$c/cwd/log.txt"
cp "$SOURCE_DIR/resources/icons/vantrosk-16.png" "$c/cwd/screenshot.png"
own "$c"
plain_path=$PATH
PATH="$stage$BINDIR:$PATH"
quit=term run_case typed vantrosk "$c/home/.local/state/vantrosk"
PATH=$plain_path quit=""
quiet typed
[ -s "$c/home/.local/state/vantrosk/screenshot.png" ] || fail "typed: no screenshot.png in the state folder"
[ "$(cat "$c/cwd/log.txt")" = "my own notes" ] || fail "typed: the player's log.txt was changed"
cmp -s "$SOURCE_DIR/resources/icons/vantrosk-16.png" "$c/cwd/screenshot.png" || fail "typed: the player's screenshot.png was changed"

# The game itself, started directly: the current folder, as always, and no state folder.
case_folders terminal
run_case terminal "$installed_game" "$WORK/terminal/cwd"
[ -e "$WORK/terminal/home/.local" ] && fail "terminal: the game made a state folder"

# A prefix given at install time, with a space and a % in it: the desktop entry names the launcher
# there, quoted, through /bin/sh (GLib looks for the program before it turns %% back into %), and
# a desktop (GLib's launcher) starts the game from it.
prefix="$WORK/My 100% Games"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install-prefix.txt" 2>&1 ||
    fail "cmake --install --prefix failed: $(cat "$WORK/install-prefix.txt")"
entry="$prefix/${DATADIR#"$PREFIX"/}/applications/$APP_ID.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry installed with --prefix"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "/bin/sh \"$(echo "$prefix" | sed 's/%/%%/g')/${BINDIR#"$PREFIX"/}/vantrosk\"" ] ||
    fail "Exec under the prefix '$prefix' is '$exec_line'"
case_folders gio
mkdir -p "$c/xdg"
game="$prefix/${LIBEXECDIR#"$PREFIX"/}/vantrosk/vantrosk"
gio_game "the entry under '$prefix'" "$entry" "$game"
[ "$(tr '\0' '\n' <"/proc/$GAME_PID/cmdline" | head -n1)" = "$game" ] || fail "gio: the game does not run as '$game'"
end_game
echo "install tree: OK"
