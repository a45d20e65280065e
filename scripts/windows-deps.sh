#!/bin/sh
# Builds the libraries the Windows game links, from Debian's source packages, with mingw-w64:
# SFML 2.5 (static), FLAC, Ogg, Vorbis, FreeType and cJSON (static), OpenAL Soft as OpenAL32.dll;
# zlib comes from the libz-mingw-w64-dev package. Prints the prefix that holds them on standard
# output (progress goes to standard error).
#
# Sources are fetched by apt itself against private lists whose deb-src entries are derived from
# the machine's own apt sources (same addresses and suites), so apt checks the signed index and
# every file's checksum; the script checks each file again against the index before unpacking it
# with dpkg-source, which applies Debian's patches. OpenAL Soft is not served for this release, so
# its original tarball comes from the next release's index (checked the same way, explicitly).
#
# The result is cached in ${XDG_CACHE_HOME:-~/.cache}/vantrosk/windows-deps, keyed on this script,
# the toolchain file, the source versions and the installed compilers: a second run does nothing.
# Give --update to refresh the package indexes (otherwise fetched once).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
toolchain="$root/cmake/mingw-w64.cmake"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vantrosk/windows-deps"
release=bookworm  # the release the libraries are built from
next=trixie       # where OpenAL Soft's tarball comes from
sources="libsfml flac libogg libvorbis freetype cjson"
jobs=2
update=""
[ "${1:-}" = --update ] && update=yes

say() { echo "windows-deps: $*" >&2; }
die() { say "$*"; exit 1; }

# deb-src lines in one-line form from the machine's deb822 sources. With a suite argument, only
# the stanzas that carry the plain release (a suite without a hyphen) are used, with that suite.
derive_sources() {
    awk -v only="${1:-}" '
        function flush() {
            if (uris != "" && types ~ /(^| )deb( |$)/ && enabled != "no") {
                n = split(suites, s, " ")
                for (i = 1; i <= n; i++) {
                    if (only != "" && s[i] ~ /-/) continue
                    opt = (signed != "") ? "[signed-by=" signed "] " : ""
                    m = split(uris, u, " ")
                    for (j = 1; j <= m; j++)
                        print "deb-src " opt u[j] " " (only != "" ? only : s[i]) " " comps
                    if (only != "") break
                }
            }
            types = uris = suites = comps = signed = enabled = ""
        }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0; next }
        /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0; next }
        /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0; next }
        /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0; next }
        /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); signed = $0; next }
        /^Enabled:/ { sub(/^Enabled:[ \t]*/, ""); enabled = $0; next }
        END { flush() }
    ' /etc/apt/sources.list.d/*.sources
}

# apt with private lists: apt_in NAME apt-get|apt-cache ARGS...
apt_in() {
    dir="$cache/apt/$1"
    tool=$2
    shift 2
    "$tool" -q -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/parts" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Dir::Cache::pkgcache= \
        -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)" "$@"
}

prepare_lists() {
    name=$1
    dir="$cache/apt/$name"
    if [ -n "$update" ] || [ ! -f "$dir/updated" ]; then
        mkdir -p "$dir/parts" "$dir/lists/partial" "$dir/cache/archives/partial"
        derive_sources "$2" >"$dir/sources.list"
        [ -s "$dir/sources.list" ] || die "no apt sources found in /etc/apt/sources.list.d"
        say "package index for $name"
        rm -f "$dir/updated"
        apt_in "$name" apt-get update >&2 || die "apt-get update ($name) failed"
        touch "$dir/updated"
    fi
}

# The version apt would fetch of source package $2 from list set $1.
source_version() {
    apt_in "$1" apt-get source --print-uris --only-source "$2" 2>/dev/null |
        sed -n "s/^'[^']*' ${2}_\\([^ ]*\\)\\.dsc .*/\\1/p" | head -n1
}

# One field of the newest source record of $2 in list set $1.
source_field() {
    apt_in "$1" apt-cache showsrc --only-source "$2" |
        awk -v want="$3" '
            /^Package:/ { rec++ }
            rec == 1 && $0 ~ "^" want ":" { sub("^" want ":[ \t]*", ""); print; inlist = 1; next }
            rec == 1 && inlist && /^ / { print; next }
            { inlist = 0 }'
}

newest_source() {
    apt_in "$1" apt-cache showsrc --only-source "$2" | sed -n 's/^Version: //p' | sort -V -r |
        head -n1
}

# One run at a time per cache: a second waits, then finds the work done.
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

prepare_lists "$release" ""
prepare_lists "$next" "$next"

versions=""
for p in $sources; do
    v=$(source_version "$release" "$p")
    [ -n "$v" ] || die "no source package $p in the $release index"
    versions="$versions $p=$v"
done
openalVersion=$(newest_source "$next" openal-soft)
[ -n "$openalVersion" ] || die "no openal-soft in the $next index"
versions="$versions openal-soft=$openalVersion"
tools=$(dpkg-query -W -f='${Package}=${Version} ' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
    mingw-w64-x86-64-dev libz-mingw-w64-dev cmake)
key=$( (cat "$0" "$toolchain"; echo "$versions $tools") | sha256sum | cut -c1-16)
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
    say "up to date ($prefix)"
    echo "$prefix"
    exit 0
fi

say "building into $prefix:$versions"
rm -rf "$prefix"
work="$cache/work-$key"
rm -rf "$work"
mkdir -p "$work/src" "$prefix/share/licenses"
trap 'rm -rf "$work"' EXIT

# Fetch: apt checks the signed index and each file; then again here, file by file.
cd "$work/src"
for p in $sources; do
    apt_in "$release" apt-get source --print-uris --only-source "$p" >"$work/$p.uris"
    apt_in "$release" apt-get source --download-only --only-source "$p" >&2
    grep "^'" "$work/$p.uris" | while read -r _ file size hash; do
        [ "$(stat -c %s "$file")" = "$size" ] || die "$file: size differs from the index"
        case "$hash" in
            SHA256:*) echo "${hash#SHA256:}  $file" | sha256sum -c --quiet - >&2 || die "$file: checksum differs from the index" ;;
            *) die "$file: the index gives no SHA256 ($hash)" ;;
        esac
    done
    dsc=$(sed -n "s/^'[^']*' \\(${p}_[^ ]*\\.dsc\\) .*/\\1/p" "$work/$p.uris")
    dpkg-source -x "$dsc" "$work/$p" >&2
done

# OpenAL Soft: only the original tarball is available, so it is fetched on its own against the
# next release's index (apt-helper refuses a file with another hash; sha256sum checks again).
directory=$(source_field "$next" openal-soft Directory)
base=$(sed -n 's/^deb-src \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' "$cache/apt/$next/sources.list" | head -n1)
upstream=${openalVersion%-*}
upstream=${upstream#*:}
tarball=$(source_field "$next" openal-soft Checksums-Sha256 | awk -v v="$upstream" '$3 ~ "^openal-soft_" v "\\.orig\\.tar\\." {print $3}')
hash=$(source_field "$next" openal-soft Checksums-Sha256 | awk -v f="$tarball" '$3 == f {print $1}')
[ -n "$tarball" ] && [ -n "$hash" ] || die "openal-soft: no original tarball in the $next index"
openalUri="${base%/}/$directory/$tarball"
/usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" download-file "$openalUri" "$work/src/$tarball" "SHA256:$hash" >&2
echo "$hash  $tarball" | sha256sum -c --quiet - >&2 || die "$tarball: checksum differs from the index"
mkdir -p "$work/openal-soft"
tar -xf "$tarball" -C "$work/openal-soft" --strip-components=1

# Each library: configure with the mingw toolchain, build with Ninja, install into the prefix.
build() {
    name=$1
    srcdir=$2
    shift 2
    say "building $name"
    begin=$(date +%s)
    cmake -S "$srcdir" -B "$work/build-$name" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DVANTROSK_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; die "$name: configure failed"; }
    cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; die "$name: build failed"; }
    say "built $name in $(($(date +%s) - begin)) s"
}

# Licence texts travel with the libraries: the upstream licence and Debian's copyright file.
keep_licences() {
    name=$1
    dir=$2
    shift 2
    mkdir -p "$prefix/share/licenses/$name"
    for f in "$@"; do
        cp "$dir/$f" "$prefix/share/licenses/$name/$(basename "$f")"
    done
}

zlibInclude=/usr/x86_64-w64-mingw32/include
zlibLibrary=/usr/x86_64-w64-mingw32/lib/libz.a
zlib="-DZLIB_INCLUDE_DIR=$zlibInclude -DZLIB_LIBRARY=$zlibLibrary"

build ogg "$work/libogg" -DINSTALL_DOCS=OFF
keep_licences ogg "$work/libogg" COPYING debian/copyright
build vorbis "$work/libvorbis"
keep_licences vorbis "$work/libvorbis" COPYING debian/copyright
# FLAC without the stack protector and fortify options, which would need libssp at the link.
build flac "$work/flac" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF -DBUILD_CXXLIBS=OFF \
    -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
keep_licences flac "$work/flac" COPYING.Xiph debian/copyright
# FreeType with the same zlib the game links, and nothing else optional.
# shellcheck disable=SC2086
build freetype "$work/freetype" -DFT_REQUIRE_ZLIB=ON $zlib -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
keep_licences freetype "$work/freetype" LICENSE.TXT docs/FTL.TXT debian/copyright
# cJSON without its own compiler flags, which also need libssp.
build cjson "$work/cjson" -DENABLE_CUSTOM_COMPILER_FLAGS=OFF -DENABLE_CJSON_TEST=OFF -DENABLE_CJSON_UTILS=OFF \
    -DBUILD_SHARED_AND_STATIC_LIBS=OFF
keep_licences cjson "$work/cjson" LICENSE debian/copyright
# OpenAL Soft as a DLL of its own (LGPL), with the C and C++ runtimes inside it; without the EAX
# extensions, which SFML does not use.
build openal "$work/openal-soft" -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF \
    -DALSOFT_TESTS=OFF -DALSOFT_EAX=OFF -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF \
    -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF -DCMAKE_SHARED_LINKER_FLAGS=-static
x86_64-w64-mingw32-strip --strip-unneeded "$prefix/bin/OpenAL32.dll"
keep_licences openal-soft "$work/openal-soft" COPYING
{
    echo "OpenAL Soft $upstream, built unchanged from Debian's original tarball"
    echo "  $tarball (SHA-256 $hash)"
    echo "found in Debian's archive at $directory/ (fetched from $openalUri),"
    echo "and from the OpenAL Soft project's own releases. It is licensed under the GNU LGPL,"
    echo "version 2 or later (COPYING); you may replace OpenAL32.dll with your own build of it."
} >"$prefix/share/licenses/openal-soft/SOURCE.txt"
# SFML, static, on the system's (the prefix's) libraries. Its installed package configuration
# names the mingw OpenGL library "OpenGL32" (it is opengl32) and does not look for OpenAL Soft's
# OpenAL32: both fail on a case-sensitive file system until corrected here.
config="$work/libsfml/cmake/SFMLConfigDependencies.cmake.in"
sed -i 's/"OpenGL32"/"opengl32"/; s/SEARCH_NAMES "OpenAL" "openal" "openal32"/& "OpenAL32"/' "$config"
grep -q '"opengl32"' "$config" && grep -q '"openal32" "OpenAL32"' "$config" || die "SFML: cannot correct $config"
build sfml "$work/libsfml" -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF \
    -DSFML_BUILD_DOCS=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF -DSFML_USE_STATIC_STD_LIBS=ON
keep_licences sfml "$work/libsfml" license.md debian/copyright
mkdir -p "$prefix/share/licenses/zlib"
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$prefix/share/licenses/zlib/copyright"

echo "$versions $tools" >"$prefix/.complete"
say "done"
echo "$prefix"
