#!/bin/sh
# Builds the Windows game and packs it for players: out/vantrosk-<version>-win64.zip (CPack) and
# out/vantrosk-<version>-win64-setup.exe (an NSIS installer, packaging/windows/vantrosk.nsi). The
# libraries come from scripts/libraries.sh windows (built once, then cached); the game is built in
# build-windows/, the same folder the Windows test stage uses. Both packages are reproducible:
# every file date in them is the last commit's (SOURCE_DATE_EPOCH) and every list is sorted.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh --windows
umask 022

# Dates: the last commit's, unless the caller sets one.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        { echo "package-windows: not a git checkout; set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

deps=$(scripts/libraries.sh windows)
scripts/build-windows.sh "$deps"

# installer_files STAGE: the NSIS macros InstallFiles (every file of the staged tree, folder by
# folder), ForEachInstalledFile MACRO (MACRO applied to each of those files, by its path in the
# program folder) and UninstallFolders (each folder deepest first, which RMDir removes only when it
# is empty). A name NSIS would read as a variable or a quote is refused, and then nothing is
# written: the list goes out only when it is whole.
installer_files() {
    (cd "$1" && find . -mindepth 1 \( -type f -o -type d \) -printf '%y %P\n') | LC_ALL=C sort -k2 |
        awk -v stage="$1" '
            /[$"`\\]/ { print "package-windows: cannot pack the name " $0 > "/dev/stderr"; refused = 1; exit 1 }
            { kind[NR] = $1; path = substr($0, 3); gsub("/", "\\", path); name[NR] = path }
            END {
                if (refused) exit 1
                print "; Written by scripts/package-windows.sh from the staged tree: do not edit."
                print "!macro InstallFiles"
                print "    SetOutPath \"$INSTDIR\""
                for (i = 1; i <= NR; i++) {
                    if (kind[i] == "d") continue
                    dir = name[i]; sub(/\\?[^\\]*$/, "", dir)
                    if (dir != last) { print "    SetOutPath \"$INSTDIR" (dir == "" ? "" : "\\" dir) "\""; last = dir }
                    file = name[i]; gsub("\\\\", "/", file)
                    print "    File \"" stage "/" file "\""
                }
                print "!macroend"
                print "!macro ForEachInstalledFile MACRO"
                for (i = 1; i <= NR; i++) if (kind[i] == "f") print "    !insertmacro ${MACRO} \"" name[i] "\""
                print "!macroend"
                print "!macro UninstallFolders"
                for (i = NR; i >= 1; i--) if (kind[i] == "d") print "    RMDir \"$INSTDIR\\" name[i] "\""
                print "!macroend"
            }'
}

# The stage and the packages are made anew inside the Windows build folder, and only there.
. scripts/build_folder.sh
own_build_folder build-windows || { echo "build-windows is not a build folder of this checkout" >&2; exit 1; }
for made in build-windows/stage build-windows/packages; do
    [ ! -L "$made" ] || { echo "$made is a link: remove it yourself to go on" >&2; exit 1; }
done
rm -rf -- build-windows/stage build-windows/packages
cmake --install build-windows --prefix build-windows/stage --strip >/dev/null
find build-windows/stage -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd build-windows && cpack -B "$(pwd)/packages" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
mkdir -p out
zip="out/vantrosk-$version-win64.zip"
setup="out/vantrosk-$version-win64-setup.exe"
cp "build-windows/packages/vantrosk-$version-win64.zip" "$zip"
rm -f build-windows/installer-files.nsh
installer_files "$(pwd)/build-windows/stage" >build-windows/installer-files.nsh.part
mv build-windows/installer-files.nsh.part build-windows/installer-files.nsh
sizeKb=$(du -sk --apparent-size build-windows/stage | cut -f1)
# Windows' version information has four numbers: 1.1.1 is 1.1.1.0.
viVersion=$(echo "$version.0.0.0" | cut -d. -f1-4)
makensis -V2 -DVERSION="$version" -DVI_VERSION="$viVersion" -DSTAGE="$(pwd)/build-windows/stage" -DFILES="$(pwd)/build-windows/installer-files.nsh" \
    -DSIZE_KB="$sizeKb" -DICON="$(pwd)/resources/vantrosk.ico" -DOUTFILE="$(pwd)/$setup" packaging/windows/vantrosk.nsi
ls -l "$zip" "$setup"
