#!/bin/sh
# Adds Vantrosk from this folder to the desktop's menu: writes the desktop entry, whose Exec names
# this folder's launcher, and the icons into ${XDG_DATA_HOME:-~/.local/share}.
#   ./install-desktop-entry.sh            install (again, after the folder moved)
#   ./install-desktop-entry.sh --remove   remove the files this script wrote, and nothing else
set -eu
here=$(cd "$(dirname "$(readlink -f -- "$0")")" && pwd -P)
id=com.kelvatune.vantrosk
data=${XDG_DATA_HOME:-}
case "$data" in /*) ;; *) data="${HOME:?HOME is not set}/.local/share" ;; esac
entry="$data/applications/$id.desktop"
icon="$data/icons/hicolor/256x256/apps/$id.png"
svg="$data/icons/hicolor/scalable/apps/$id.svg"
mark="X-Vantrosk-Written-By=install-desktop-entry.sh"

# written_here: the entry was written by this script (it carries the mark); the icons count as
# ours only beside such an entry.
written_here() { grep -qxF "$mark" "$entry" 2>/dev/null; }

if [ "${1:-}" = --remove ]; then
    if [ -e "$entry" ] && ! written_here; then
        echo "install-desktop-entry: $entry was not written by this script; left alone" >&2
    elif [ -e "$entry" ]; then
        rm -f "$icon" "$svg" "$entry"
    fi
    exit 0
fi

if [ -e "$entry" ] && ! written_here; then
    echo "install-desktop-entry: $entry exists and was not written by this script; left alone" >&2
    exit 1
fi
case "$here" in
    *'
'*) echo "install-desktop-entry: the folder's name holds a line break" >&2; exit 1 ;;
esac
# The launcher as the one argument of Exec: quoted when it holds a reserved character, with
# ", `, $ and \ escaped inside the quotes; then each \ doubled and % written as %%.
launcher="$here/vantrosk-launcher"
case "$launcher" in
    *[][\ \	\"\'\\\>\<~\|\&\;\$\*\?\#\(\)\`=]*)
        launcher="\"$(printf '%s' "$launcher" | sed 's/["`$\\]/\\&/g')\"" ;;
esac
EXEC=$(printf '%s' "$launcher" | sed 's/\\/\\\\/g; s/%/%%/g')
export EXEC MARK="$mark"
mkdir -p "${entry%/*}" "${icon%/*}" "${svg%/*}"
awk '/^Exec=/ { print "Exec=" ENVIRON["EXEC"]; next } { print } END { print ENVIRON["MARK"] }' \
    "$here/$id.desktop" >"$entry.new"
mv "$entry.new" "$entry"
cp "$here/$id.png" "$icon"
cp "$here/$id.svg" "$svg"
echo "install-desktop-entry: Vantrosk is in the menu ($entry)"
