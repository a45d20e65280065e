#!/bin/sh
# The portable tree of the .tar.gz, laid out in a folder whose name has a space: exactly the
# expected files, the game finding lib/libopenal.so.1 beside itself, a valid desktop entry, the
# launcher's state folder, the game started from a terminal, and install-desktop-entry.sh, whose
# entry a desktop (GLib's launcher) starts and whose --remove takes away only what it wrote.
# (The launcher's fallbacks and links: launcher_cases.sh with PORTABLE set.)
PORTABLE=yes
. "$SOURCE_DIR/tests/install/stage.sh"

{
    for file in vantrosk vantrosk-launcher install-desktop-entry.sh lib/libopenal.so.1 README.txt \
        "$APP_ID.desktop" "$APP_ID.png" "$APP_ID.svg" licenses/LICENSE licenses/copyright \
        licenses/sfml/license.md licenses/sfml/copyright licenses/freetype/LICENSE.TXT licenses/freetype/FTL.TXT \
        licenses/freetype/copyright licenses/flac/COPYING.Xiph licenses/flac/copyright licenses/ogg/COPYING \
        licenses/ogg/copyright licenses/vorbis/COPYING licenses/vorbis/copyright licenses/cjson/LICENSE \
        licenses/cjson/copyright licenses/libstdc++/copyright licenses/openal-soft/COPYING \
        licenses/openal-soft/SOURCE.txt licenses/openal-soft/openal-dlerror.patch; do
        echo "$file"
    done
} | sort >"$WORK/expected.txt"
(cd "$tree" && find . ! -type d | sed 's|^\./||' | sort) >"$WORK/tree.txt"
diff -u "$WORK/expected.txt" "$WORK/tree.txt" >&2 || fail "the portable tree's files differ from the expected list"
cmp "$GAME_FILE" "$tree/vantrosk" || fail "the tree's game is not the one given"
for program in vantrosk vantrosk-launcher install-desktop-entry.sh; do
    [ -x "$tree/$program" ] || fail "$program is not executable"
done
grep -q "libopenal.so.1$" "$tree/licenses/openal-soft/SOURCE.txt" ||
    grep -q "replace libopenal.so.1" "$tree/licenses/openal-soft/SOURCE.txt" || fail "SOURCE.txt does not name libopenal.so.1"
# The change to OpenAL Soft ships beside its source note, which names it (LGPL).
cmp "$SOURCE_DIR/tools/openal-dlerror.patch" "$tree/licenses/openal-soft/openal-dlerror.patch" ||
    fail "licenses/openal-soft/openal-dlerror.patch is not tools/openal-dlerror.patch"
grep -q "openal-dlerror.patch" "$tree/licenses/openal-soft/SOURCE.txt" || fail "SOURCE.txt does not name openal-dlerror.patch"
# The launcher's glibc floor is the newest version the game or its libopenal.so.1 needs.
floor=$(objdump -T "$tree/vantrosk" "$tree/lib/libopenal.so.1" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n1)
grep -qx "floor=$floor" "$launcher" || fail "the launcher's glibc floor is not $floor: $(grep '^floor=' "$launcher")"
# The loader takes OpenAL Soft from the tree (RUNPATH $ORIGIN/lib, through the space in the path).
ldd "$tree/vantrosk" >"$WORK/ldd.txt" || fail "ldd fails on the tree's game"
grep -qF "libopenal.so.1 => $tree/lib/libopenal.so.1 " "$WORK/ldd.txt" ||
    fail "the game does not find lib/libopenal.so.1 beside itself: $(grep openal "$WORK/ldd.txt")"
if grep -F "not found" "$WORK/ldd.txt" >&2; then fail "a library of the game is not found"; fi
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the shipped desktop entry"
cd "$WORK"

# The launcher: the state folder; the game itself: the folder it is started from.
case_folders xdg
xdg="$c/xdg"
run_case xdg "$launcher" "$c/xdg/vantrosk"
quiet xdg
[ -e "$c/cwd/log.txt" ] && fail "xdg: the launcher wrote into the folder it was started from"
case_folders terminal
run_case terminal "$tree/vantrosk" "$c/cwd"
[ -e "$c/home/.local" ] && fail "terminal: the game made a state folder"

# The desktop entry installer: the entry names this tree's launcher, quoted for the space.
case_folders menu
data="$c/home/.local/share"
entry="$data/applications/$APP_ID.desktop"
HOME="$c/home" XDG_DATA_HOME="" "$tree/install-desktop-entry.sh" >"$WORK/menu.txt" 2>&1 ||
    fail "install-desktop-entry.sh failed: $(cat "$WORK/menu.txt")"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the installed desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "\"$launcher\"" ] || fail "the installed entry's Exec is '$exec_line'"
for icon in "256x256/apps/$APP_ID.png" "scalable/apps/$APP_ID.svg"; do
    [ -f "$data/icons/hicolor/$icon" ] || fail "no icon $icon"
done
own "$c"
gio_game "the installed entry" "$entry" "$tree/vantrosk" "$player"
end_game

# --remove takes the three files away and leaves the player's other files; an entry it did not
# write is left alone, by install and remove alike.
: >"$data/applications/other.desktop"
HOME="$c/home" "$tree/install-desktop-entry.sh" --remove || fail "install-desktop-entry.sh --remove failed"
[ -e "$entry" ] && fail "--remove left the entry"
[ -e "$data/icons/hicolor/256x256/apps/$APP_ID.png" ] && fail "--remove left the icon"
[ -e "$data/applications/other.desktop" ] || fail "--remove took another file"
printf '[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n' >"$entry"
HOME="$c/home" "$tree/install-desktop-entry.sh" >/dev/null 2>&1 && fail "install-desktop-entry.sh replaced a foreign entry"
HOME="$c/home" "$tree/install-desktop-entry.sh" --remove 2>/dev/null
grep -qx "Name=Mine" "$entry" || fail "--remove took a foreign entry"
echo "portable tree: OK"
