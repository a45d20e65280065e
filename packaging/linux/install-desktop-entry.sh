#!/bin/sh
# Adds Vantrosk from this folder to the desktop's menu: writes the desktop entry, whose Exec names
# this folder's launcher, and the icons into ${XDG_DATA_HOME:-~/.local/share}.
#   ./install-desktop-entry.sh            install (again, after the folder moved)
#   ./install-desktop-entry.sh --force    install over the entry of another Vantrosk folder
#   ./install-desktop-entry.sh --remove   remove the entry of this folder and the icons it wrote
# It touches only what it wrote: the entry carries a mark and the folder it was written for, and an
# icon counts as its own only when it holds the very bytes of this folder's icon.
set -eu
here=$(cd "$(dirname "$(readlink -f -- "$0")")" && pwd -P)
id=com.kelvatune.vantrosk
data=${XDG_DATA_HOME:-}
case "$data" in /*) ;; *) data="${HOME:?HOME is not set}/.local/share" ;; esac
entry="$data/applications/$id.desktop"
icon="$data/icons/hicolor/256x256/apps/$id.png"
svg="$data/icons/hicolor/scalable/apps/$id.svg"
mark="X-Vantrosk-Written-By=install-desktop-entry.sh"
folderNote="# Vantrosk folder: "

say() { echo "install-desktop-entry: $*" >&2; }

case "${1:-}" in
    "" | --force | --remove) action=${1:-install} ;;
    *) say "usage: $0 [--force | --remove]"; exit 2 ;;
esac

# written_here: the entry is a file this script wrote (it carries the mark).
written_here() { [ ! -L "$entry" ] && [ -f "$entry" ] && grep -qxF "$mark" "$entry"; }
# entry_folder: the folder the entry was written for (empty for an entry of an older script).
entry_folder() { sed -n "s/^$folderNote//p" "$entry" | head -n1; }

# A name a desktop entry cannot carry safely: a line break or a control character other than a tab
# (which it writes as \t), or bytes that are not UTF-8 (which every desktop entry is).
tab=$(printf '\t')
if printf '%s' "$here" | tr -d "$tab" | LC_ALL=C grep -q '[[:cntrl:]]' || [ "$(printf '%s\n' "$here" | wc -l)" -ne 1 ] ||
    ! printf '%s' "$here" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    say "the folder's name ($here) holds a line break, a control character or bytes that are not UTF-8;"
    say "a menu entry cannot name it: move or rename the folder and run this again"
    exit 1
fi

# The launcher as the one argument of Exec: quoted when it holds a reserved character, with
# ", `, $ and \ escaped inside the quotes; then each \ doubled, a tab written as \t and % as %%
# (the escapes of a desktop entry's strings and of its Exec key). GLib (2.74 and others) looks
# for the program before it turns %% back into %, so a launcher whose path holds a % is started
# through /bin/sh, whose path has none.
launcher="$here/vantrosk-launcher"
case "$launcher" in
    *[][\ \	\"\'\\\>\<~\|\&\;\$\*\?\#\(\)\`=%]*)
        launcher="\"$(printf '%s' "$launcher" | sed 's/["`$\\]/\\&/g')\"" ;;
esac
case "$launcher" in *%*) launcher="/bin/sh $launcher" ;; esac
EXEC=$(printf '%s' "$launcher" | sed "s/\\\\/\\\\\\\\/g; s/%/%%/g; s/$tab/\\\\t/g")

if [ "$action" = --remove ]; then
    if [ ! -e "$entry" ] && [ ! -L "$entry" ]; then
        say "Vantrosk is not in the menu ($entry does not exist)"
        exit 0
    fi
    if ! written_here; then
        say "$entry was not written by this script; left alone"
        exit 0
    fi
    if ! grep -qxF "Exec=$EXEC" "$entry"; then
        other=$(entry_folder)
        say "the menu entry belongs to the Vantrosk in ${other:-another folder}, not this one; left alone"
        say "(run that folder's install-desktop-entry.sh --remove, or delete the files README.txt names)"
        exit 0
    fi
    rm -f "$entry"
    for pair in "$here/$id.png|$icon" "$here/$id.svg|$svg"; do
        ours=${pair%%|*} file=${pair#*|}
        if [ ! -L "$file" ] && [ -f "$file" ] && cmp -s "$ours" "$file"; then
            rm -f "$file"
        elif [ -e "$file" ] || [ -L "$file" ]; then
            say "$file is not this folder's icon; left alone"
        fi
    done
    say "Vantrosk is no longer in the menu"
    exit 0
fi

if [ -e "$entry" ] || [ -L "$entry" ]; then
    if ! written_here; then
        say "$entry exists and was not written by this script; left alone"
        exit 1
    fi
    if ! grep -qxF "Exec=$EXEC" "$entry"; then
        other=$(entry_folder)
        if [ -n "$other" ] && [ ! -e "$other/vantrosk-launcher" ]; then
            say "replacing the menu entry of the Vantrosk in $other, which is gone"
        elif [ "$action" = --force ]; then
            say "replacing the menu entry of the Vantrosk in ${other:-another folder}"
        else
            say "the menu entry starts the Vantrosk in ${other:-another folder}; run $0 --force to start this one instead"
            exit 1
        fi
    fi
fi

export EXEC MARK="$mark" NOTE="$folderNote$here"
mkdir -p "${entry%/*}" "${icon%/*}" "${svg%/*}"
new=$(mktemp "${entry%/*}/.$id.XXXXXX")
awk 'NR == 1 { print ENVIRON["NOTE"] } /^Exec=/ { print "Exec=" ENVIRON["EXEC"]; next } { print } END { print ENVIRON["MARK"] }' \
    "$here/$id.desktop" >"$new"
chmod 644 "$new"
mv "$new" "$entry"
# Icons: written where there is none; one that is there already is left as it is (the same bytes
# are this game's icon; any other is the player's).
for pair in "$here/$id.png|$icon" "$here/$id.svg|$svg"; do
    ours=${pair%%|*} file=${pair#*|}
    if [ ! -e "$file" ] && [ ! -L "$file" ]; then
        new=$(mktemp "${file%/*}/.$id.XXXXXX")
        cp "$ours" "$new"
        chmod 644 "$new"
        mv "$new" "$file"
    elif ! cmp -s "$ours" "$file"; then
        say "$file is not this folder's icon; left alone"
    fi
done
say "Vantrosk is in the menu ($entry)"
