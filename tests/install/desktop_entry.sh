#!/bin/sh
# install-desktop-entry.sh of the portable tree with two unpacked copies, A and B (A's folder name
# holds a tab, B's is "100% fun"), and the player's own files: each entry a desktop (GLib's launcher) starts runs the
# game of the copy that wrote it; a copy takes over another copy's entry only with --force or when
# that copy is gone, removes only its own entry, and never writes or removes the player's icons
# or entry. (The plain install and removal: portable_tree.sh.)
PORTABLE=yes
. "$SOURCE_DIR/tests/install/stage.sh"
cd "$WORK"

a="$stage/copy	A/vantrosk"
b="$stage/100% fun/vantrosk"
mkdir -p "${a%/*}" "${b%/*}"
cp -a "$tree" "$a"
cp -a "$tree" "$b"
case_folders menu
data="$c/home/.local/share"
entry="$data/applications/$APP_ID.desktop"
png="$data/icons/hicolor/256x256/apps/$APP_ID.png"
svg="$data/icons/hicolor/scalable/apps/$APP_ID.svg"

# installer COPY ARGS...: the copy's install-desktop-entry.sh as the player; its status in $status
# and what it said in $WORK/said.txt.
installer() {
    copy=$1
    shift
    status=0
    HOME="$c/home" XDG_DATA_HOME="" "$copy/install-desktop-entry.sh" "$@" >"$WORK/said.txt" 2>&1 || status=$?
}
said() { grep -qF -- "$1" "$WORK/said.txt" || { cat "$WORK/said.txt" >&2; fail "$2: it did not say '$1'"; }; }
# starts COPY: the menu entry, started by GLib's launcher, runs COPY's game.
starts() {
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry of $1"
    rm -rf "$c/xdg"
    mkdir -p "$c/xdg"
    own "$c"
    gio_game "the entry of $1" "$entry" "$1/vantrosk" "$player"
    end_game
}

# A, then B: B says the entry is A's and leaves it until --force; the entry then starts B, through
# the "%" in its folder's name.
installer "$a"
[ "$status" -eq 0 ] || fail "installing A failed: $(cat "$WORK/said.txt")"
starts "$a"
cp "$entry" "$WORK/a.desktop"
installer "$b"
[ "$status" -ne 0 ] || fail "B took over A's entry without --force"
said "starts the Vantrosk in $a; run" "B over A"
said "--force" "B over A"
cmp -s "$WORK/a.desktop" "$entry" || fail "B changed A's entry without --force"
installer "$b" --force
[ "$status" -eq 0 ] || fail "B --force failed: $(cat "$WORK/said.txt")"
starts "$b"

# A's --remove leaves B's entry and the icons; B's removes them.
installer "$a" --remove
said "belongs to the Vantrosk in $b" "A --remove"
[ -f "$entry" ] && [ -f "$png" ] && [ -f "$svg" ] || fail "A --remove took B's entry or the icons"
starts "$b"
installer "$b" --remove
[ ! -e "$entry" ] && [ ! -e "$png" ] && [ ! -e "$svg" ] || fail "B --remove left its entry or icons"

# A copy that is gone: its entry is replaced without --force.
installer "$a"
mv "$a" "$a.moved"
installer "$b"
[ "$status" -eq 0 ] || fail "B did not replace the entry of a copy that is gone: $(cat "$WORK/said.txt")"
said "which is gone" "B over a copy that is gone"
starts "$b"
mv "$a.moved" "$a"
installer "$b" --remove

# The player's own icons at the icon paths: kept on install and on remove, byte for byte.
mkdir -p "${png%/*}" "${svg%/*}"
cp "$SOURCE_DIR/resources/icons/vantrosk-16.png" "$png"
printf '<svg xmlns="http://www.w3.org/2000/svg"/>\n' >"$svg"
cp "$png" "$WORK/my.png"
cp "$svg" "$WORK/my.svg"
installer "$a"
[ "$status" -eq 0 ] || fail "installing beside the player's icons failed: $(cat "$WORK/said.txt")"
said "$png is not this folder's icon; left alone" "install beside the player's icons"
installer "$a" --remove
[ ! -e "$entry" ] || fail "--remove left the entry beside the player's icons"
cmp -s "$WORK/my.png" "$png" && cmp -s "$WORK/my.svg" "$svg" || fail "the player's icons were changed or removed"

# The player's own entry: never replaced, even with --force, nor removed.
printf '[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n' >"$entry"
cp "$entry" "$WORK/my.desktop"
for args in "" --force --remove; do
    # shellcheck disable=SC2086
    installer "$a" $args
    cmp -s "$WORK/my.desktop" "$entry" || fail "install-desktop-entry.sh $args changed the player's entry"
done

# A folder name no desktop entry can carry (a control character): a clear refusal, nothing written.
rm -f "$entry"
bad="$stage/bell$(printf '\007')here/vantrosk"
mkdir -p "${bad%/*}"
cp -a "$tree" "$bad"
installer "$bad"
[ "$status" -ne 0 ] || fail "an entry was written for a folder name with a control character"
said "a menu entry cannot name it" "control character in the folder's name"
[ ! -e "$entry" ] || fail "an entry was written for a folder name with a control character"
echo "desktop entry: OK"
