#!/bin/sh
# The Windows packages. The zip holds the game, OpenAL32.dll, the read-me and every licence, its
# text files with CR LF line ends, and a licence written for what is installed. The installer,
# each case in a fresh Wine prefix (a copy of one made here) on its own X server, JOBS cases
# (default 2) side by side, by tests/windows/installer_case.sh; the cases are in
# tests/windows/installer_{played,folders,pages,running}.sh:
#   played     installs silently (the programs entry with the release's version and the size of
#              every installed file), the game started from the Start-menu shortcut writes its log
#              in the player folder; the uninstaller removes every file it installed and keeps what
#              came later (a file beside the game, another game's saves, the screenshot)
#   program    the game started in its program folder keeps its log and screenshot in the player
#              folder, and the uninstaller removes the program folder whole
#   clean      into an empty folder of the player's choice: the uninstaller leaves nothing behind
#   parents    folders above the program folder that the installer made go when left empty
#   foreign    a folder of other files, even one with a vantrosk.exe or an uninstall.exe in it,
#              is refused and left as it was
#   player     the player folder, a folder in it and the folders above it are refused
#   aliases    so are they when named with \\?\, through a link or by a short name
#   roots      the root of a drive (C:\, a drive that is an empty folder) is refused
#   stale      a second installation elsewhere: the first one's uninstaller leaves the second's
#              shortcut and programs entry alone
#   refusal    on its pages, the installer says why it refuses the player folder when the player
#              leaves the folder page
#   pages      on its pages (Welcome, Licence Agreement), the finish page starts the game in the
#              player folder (made again if missing), and the uninstaller's pages say what it
#              removes from the player folder and that it kept the screenshot
#   running    silently, with the game running, the uninstaller and the installer end with exit
#              code 3 and change nothing
#   running_pages  page by page, both ask for the running game to be closed and go on with Retry
#   alone      vantrosk.exe without OpenAL32.dll says to unpack the whole folder, and writes nothing
#   no_new_files  a folder whose log.txt can be written but that takes no new file is left for
#              the player folder, where the screenshot goes
# The pages are read from Wine's trace of the texts it gives to windows (WINEDEBUG=+win).
# Expects ZIP, INSTALLER and VERSION beside the end-to-end variables (and the Windows stage's Wine
# settings); CASES=<names> runs only those cases.
. "$SOURCE_DIR/tests/e2e/lib.sh"
export VERSION

# The zip: every file, text files with CR LF only, the installed licence flowed into paragraphs.
unzip -Z1 "$ZIP" >"$WORK/zip.txt"
top=$(basename "$ZIP" .zip)
for f in vantrosk.exe OpenAL32.dll README.txt licenses/LICENSE.txt licenses/LICENSE-DejaVu.txt \
    licenses/sfml/license.md licenses/freetype/FTL.TXT licenses/flac/COPYING.Xiph licenses/ogg/COPYING \
    licenses/vorbis/COPYING licenses/cjson/LICENSE licenses/zlib/copyright licenses/openal-soft/COPYING \
    licenses/openal-soft/SOURCE.txt; do
    grep -qxF "$top/$f" "$WORK/zip.txt" || fail "the zip lacks $top/$f"
done
mkdir -p "$WORK/zip"
unzip -q "$ZIP" -d "$WORK/zip"
for f in $(grep -E "^$top/(README\.txt|licenses/.*[^/])$" "$WORK/zip.txt"); do
    # Each line ends in CR LF, the last one too, and no CR stands anywhere else.
    [ "$(tail -c 1 "$WORK/zip/$f" | od -An -c | tr -d ' ')" = '\n' ] || fail "$f does not end with a line end"
    awk '{ n = length($0); if (substr($0, n) != "\r" || index(substr($0, 1, n - 1), "\r")) bad = 1 }
        END { exit bad }' "$WORK/zip/$f" || fail "$f has line ends other than CR LF"
done
licence="$WORK/zip/$top/licenses/LICENSE.txt"
for folder in app/ assets/ tests/ cmake/ docs/; do
    grep -qF "$folder" "$licence" && fail "the installed licence names the source folder $folder"
done
# One line per paragraph: two lines in a row are a hard break, unless the second starts a list item.
broken=$(tr -d '\r' <"$licence" | awk 'prev != "" && $0 != "" && $0 !~ /^- / { print NR ": " $0 } { prev = $0 }')
[ -z "$broken" ] || fail "the installed licence breaks its paragraphs: $(echo "$broken" | head -n 3)"

# A fresh prefix for each case, copied from one made here and never run in.
TEMPLATE="$WORK/prefix"
ZIPTREE="$WORK/zip/$top"
export TEMPLATE ZIPTREE
(unset DISPLAY; WINEPREFIX="$TEMPLATE" wineboot -i && WINEPREFIX="$TEMPLATE" wineserver -w) >"$WORK/boot.txt" 2>&1 ||
    fail "could not make a Wine prefix: $(tail -n 20 "$WORK/boot.txt")"

names=${CASES:-played program clean parents foreign player aliases roots stale refusal pages running running_pages alone no_new_files}
failed=""
# The cases in JOBS lanes (default 2), each lane one case after another, the cases dealt out in
# turn; a case's output is shown once all have ended.
lanes=${JOBS:-2}
lane=0
while [ "$lane" -lt "$lanes" ]; do
    (i=0
    for name in $names; do
        if [ $((i % lanes)) -eq "$lane" ]; then
            status=0
            sh "$SOURCE_DIR/tests/windows/installer_case.sh" "$name" >"$WORK/case-$name.txt" 2>&1 || status=$?
            echo "$status" >"$WORK/case-$name.status"
        fi
        i=$((i + 1))
    done) &
    lane=$((lane + 1))
done
wait
for name in $names; do
    cat "$WORK/case-$name.txt" 2>/dev/null || true
    [ "$(cat "$WORK/case-$name.status" 2>/dev/null)" = 0 ] || failed="$failed $name"
done
[ -z "$failed" ] || fail "installer cases failed:$failed"
echo "installer: OK"
