#!/bin/sh
# Builds the libraries the self-contained game links, from Debian 12's source packages:
#   scripts/libraries.sh windows|linux|aarch64 [--update]
#   scripts/libraries.sh sources [APT_DIR]   prints the source lists it would use (default /etc/apt)
# windows: with mingw-w64, SFML 2.5 (static), FLAC, Ogg, Vorbis, FreeType and cJSON (static),
#   OpenAL Soft as OpenAL32.dll; zlib comes from the libz-mingw-w64-dev package.
# linux: with the native compiler, the same libraries static and position-independent (the game
#   is PIE), OpenAL Soft as libopenal.so.1 with libstdc++ inside it and its PipeWire, PulseAudio,
#   ALSA, OSS and null outputs (loaded at run time); zlib, X11, Xrandr, udev and GL are the system's.
# aarch64: the linux libraries for 64-bit ARM, with Debian 12's cross compiler on the arm64 sysroot
#   of scripts/sysroot.sh (cmake/aarch64-linux-gnu.cmake); built like linux in every other way.
# Prints the prefix that holds them on standard output (progress goes to standard error).
#
# Sources are fetched by apt itself against private lists whose deb-src entries are derived from
# the machine's own apt sources (same addresses, suites pinned to bookworm), so apt checks the
# signed index and every file's checksum; the script checks each file again against the index
# before unpacking it with dpkg-source, which applies Debian's patches. OpenAL Soft is not served
# for this release, so its original tarball comes from the next release's index (checked the same
# way, explicitly).
#
# Cache: ${XDG_CACHE_HOME:-~/.cache}/vantrosk/libraries (XDG_CACHE_HOME counts only as an absolute
# path) holds the apt lists and the checked,
# unpacked sources, shared by both targets, and one prefix per target keyed on this script, the
# toolchain, the source versions and the installed compilers: a second run does nothing. Give
# --update to refresh the package indexes (otherwise fetched once). The script removes only folders
# it made itself, which it marks when making them.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
target=${1:-}
aptEtc=/etc/apt
update=""
case "$target" in
    windows | linux | aarch64) [ "${2:-}" = --update ] && update=yes ;;
    sources) aptEtc=${2:-/etc/apt} ;;
    *) echo "usage: scripts/libraries.sh windows|linux|aarch64 [--update] | sources [APT_DIR]" >&2; exit 2 ;;
esac
release=bookworm  # the release the libraries are built from
next=trixie       # where OpenAL Soft's tarball comes from
sources="libsfml flac libogg libvorbis freetype cjson"
jobs=2
# The caller's build flags would change the libraries behind the cache key's back.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

say() { echo "libraries ($target): $*" >&2; }
die() { say "$*"; exit 1; }

case "${XDG_CACHE_HOME:-}" in
    /*) cache="$XDG_CACHE_HOME/vantrosk/libraries" ;;
    *)
        case "${HOME:-}" in
            /*) cache="$HOME/.cache/vantrosk/libraries" ;;
            *) [ "$target" = sources ] || die "no cache folder: neither XDG_CACHE_HOME nor HOME is an absolute path" ;;
        esac
        ;;
esac

# make_own DIR: makes DIR, empty, with the mark that lets remove_own take it away later.
make_own() {
    mkdir "$1" && : >"$1/.made-by-libraries"
}

# remove_own DIR: removes DIR when this script made it (it carries the mark), and nothing that
# another program or a person put there; a missing DIR is fine.
remove_own() {
    [ -e "$1" ] || [ -L "$1" ] || return 0
    if [ -L "$1" ] || [ ! -f "$1/.made-by-libraries" ]; then
        say "$1 was not made by this script: remove it yourself to go on"
        return 1
    fi
    rm -rf "$1"
}

# deb-src lines in one-line form from the machine's Debian sources (deb822 .sources files and the
# one-line sources.list and .list files), with each suite's release replaced by $1: its updates and
# security suites too, or with a second argument "plain", only the release itself.
derive_sources() {
    set -- "$1" "${2:-}" "$aptEtc/sources.list" "$aptEtc"/sources.list.d/*.list "$aptEtc"/sources.list.d/*.sources
    pin=$1 plain=$2
    shift 2
    for f in "$@"; do [ -f "$f" ] && echo "$f"; done | while read -r f; do
        case "$f" in
            *.sources) deb822_entries "$f" ;;
            *) one_line_entries "$f" ;;
        esac
    done | awk -v pin="$pin" -v plain="$plain" '
        # An entry is "URI SUITE COMPONENTS [signed-by]"; only Debian suites are kept.
        {
            suite = $2; i = index(suite, "-")
            base = i ? substr(suite, 1, i - 1) : suite; rest = i ? substr(suite, i) : ""
            if (base !~ /^(oldoldstable|oldstable|stable|testing|unstable|sid|buster|bullseye|bookworm|trixie|forky|duke)$/) next
            if (rest != "" && (plain != "" || (rest != "-updates" && rest != "-security"))) next
            opt = ($NF ~ /^\[signed-by=/) ? $NF " " : ""
            comps = ""
            for (k = 3; k <= NF; k++) if ($k !~ /^\[/) comps = comps " " $k
            line = "deb-src " opt $1 " " pin rest comps
            if (!(line in seen)) { seen[line] = 1; print line }
        }'
}

# deb822_entries FILE: one entry per URI and suite of each enabled stanza of Types deb.
deb822_entries() {
    awk '
        function flush() {
            if (uris != "" && types ~ /(^| )deb( |$)/ && enabled != "no") {
                opt = (signed ~ /^\//) ? " [signed-by=" signed "]" : ""
                n = split(suites, s, " "); m = split(uris, u, " ")
                for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[j], s[i], comps opt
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
    ' "$1"
}

# one_line_entries FILE: the "deb [options] URI SUITE COMPONENTS" lines, options reduced to signed-by.
one_line_entries() {
    awk '
        /^[ \t]*deb[ \t]/ {
            sub(/^[ \t]*deb[ \t]+/, ""); signed = ""
            if ($0 ~ /^\[/) {
                opts = substr($0, 2, index($0, "]") - 2); $0 = substr($0, index($0, "]") + 1)
                n = split(opts, o, /[ \t]+/)
                for (i = 1; i <= n; i++) if (o[i] ~ /^signed-by=/) signed = " [" o[i] "]"
            }
            sub(/#.*/, "")
            if (NF >= 3) print $0 signed
        }' "$1"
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
        derive_sources "$name" "$2" >"$dir/sources.list"
        [ -s "$dir/sources.list" ] || die "no Debian apt sources found in $aptEtc"
        say "package index for $name"
        rm -f "$dir/updated"
        apt_in "$name" apt-get update >&2 || die "fetching the $name package index (apt-get update) failed"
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

# fetch_source PACKAGE VERSION: the checked, unpacked source in $cache/sources/PACKAGE_VERSION,
# made in a scratch folder and moved into place only when complete.
fetch_source() {
    p=$1
    dest="$cache/sources/${p}_$2"
    [ -d "$dest" ] && return 0
    say "fetching the source of $p $2"
    scratch="$cache/sources/.fetch-$p"
    remove_own "$scratch" || exit 1
    make_own "$scratch"
    mkdir "$scratch/files"
    # The steps fail one by one (set -e does not hold inside this subshell, as it is tested).
    (
        cd "$scratch/files" || exit 1
        apt_in "$release" apt-get source --print-uris --only-source "$p" >"$scratch/uris" ||
            die "listing the source files of $p failed"
        apt_in "$release" apt-get source --download-only --only-source "$p" >&2 || die "fetching the source of $p failed"
        grep "^'" "$scratch/uris" | while read -r _ file size hash; do
            [ "$(stat -c %s "$file")" = "$size" ] || die "$file: size differs from the index"
            case "$hash" in
                SHA256:*) echo "${hash#SHA256:}  $file" | sha256sum -c --quiet - >&2 || die "$file: checksum differs from the index" ;;
                *) die "$file: the index gives no SHA256 ($hash)" ;;
            esac
        done || exit 1
        dsc=$(sed -n "s/^'[^']*' \\(${p}_[^ ]*\\.dsc\\) .*/\\1/p" "$scratch/uris")
        dpkg-source -x "$dsc" "$scratch/tree" >&2 || die "unpacking the source of $p failed"
    ) || { remove_own "$scratch"; exit 1; }
    mv "$scratch/tree" "$dest"
    remove_own "$scratch"
}

# OpenAL Soft: only the original tarball is available, so it is fetched on its own against the
# next release's index (apt-helper refuses a file with another hash; sha256sum checks again).
# Leaves $cache/sources/openal-soft_VERSION with the tree and a note of the tarball.
fetch_openal() {
    dest="$cache/sources/openal-soft_$openalVersion"
    [ -d "$dest" ] && return 0
    say "fetching the source of openal-soft $openalVersion"
    directory=$(source_field "$next" openal-soft Directory)
    base=$(sed -n 's/^deb-src \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' "$cache/apt/$next/sources.list" | head -n1)
    upstream=${openalVersion%-*}
    upstream=${upstream#*:}
    tarball=$(source_field "$next" openal-soft Checksums-Sha256 | awk -v v="$upstream" '$3 ~ "^openal-soft_" v "\\.orig\\.tar\\." {print $3}')
    hash=$(source_field "$next" openal-soft Checksums-Sha256 | awk -v f="$tarball" '$3 == f {print $1}')
    [ -n "$tarball" ] && [ -n "$hash" ] || die "openal-soft: no original tarball in the $next index"
    openalUri="${base%/}/$directory/$tarball"
    scratch="$cache/sources/.fetch-openal-soft"
    remove_own "$scratch" || exit 1
    make_own "$scratch"
    mkdir "$scratch/tree"
    if ! /usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" download-file "$openalUri" "$scratch/$tarball" "SHA256:$hash" >&2 ||
        ! (cd "$scratch" && echo "$hash  $tarball" | sha256sum -c --quiet - >&2) ||
        ! tar -xf "$scratch/$tarball" -C "$scratch/tree" --strip-components=1; then
        remove_own "$scratch"
        die "fetching or unpacking $tarball failed"
    fi
    printf '%s\n' "upstream=$upstream" "tarball=$tarball" "hash=$hash" "directory=$directory" "uri=$openalUri" >"$scratch/tree/.origin"
    mv "$scratch/tree" "$dest"
    remove_own "$scratch"
}

if [ "$target" = sources ]; then
    for list in "$release" "$next"; do
        lines=$(derive_sources "$list" "$([ "$list" = "$next" ] && echo plain)")
        [ -n "$lines" ] || die "no Debian apt sources found in $aptEtc"
        printf '%s:\n%s\n' "$list" "$lines"
    done
    exit 0
fi

# The shared part, one run at a time: lists and sources are fetched once for both targets.
mkdir -p "$cache/sources"
exec 9>"$cache/lock"
flock 9
prepare_lists "$release" ""
prepare_lists "$next" plain
versions=""
for p in $sources; do
    v=$(source_version "$release" "$p")
    [ -n "$v" ] || die "no source package $p in the $release index"
    versions="$versions $p=$v"
    fetch_source "$p" "$v"
done
openalVersion=$(newest_source "$next" openal-soft)
[ -n "$openalVersion" ] || die "no openal-soft in the $next index"
versions="$versions openal-soft=$openalVersion"
fetch_openal
exec 9>&-

if [ "$target" = windows ]; then
    toolchain="$root/cmake/mingw-w64.cmake"
    tools=$(dpkg-query -W -f='${Package}=${Version} ' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
        mingw-w64-x86-64-dev libz-mingw-w64-dev cmake)
    keyed="$toolchain"
elif [ "$target" = linux ]; then
    toolchain=""
    tools=$(dpkg-query -W -f='${Package}=${Version} ' gcc g++ cpp binutils libc6-dev cmake ninja-build \
        libx11-dev libxrandr-dev libudev-dev libgl-dev zlib1g-dev libpipewire-0.3-dev libpulse-dev \
        libasound2-dev 2>/dev/null || true)
    keyed="$root/tools/arc4random_wrap.c"
    cross="" strip=strip stdcxxDoc=libstdc++6
else
    # The cross compiler and the sysroot (whose folder name is its key) instead of the host's.
    sysroot=$(scripts/sysroot.sh arm64) || die "the arm64 sysroot could not be made (scripts/sysroot.sh arm64)"
    toolchain="$root/cmake/aarch64-linux-gnu.cmake"
    tools="$(dpkg-query -W -f='${Package}=${Version} ' gcc-aarch64-linux-gnu g++-aarch64-linux-gnu \
        binutils-aarch64-linux-gnu libc6-dev-arm64-cross libstdc++-12-dev-arm64-cross cmake ninja-build) ${sysroot##*/}" ||
        die "the cross compiler is missing (scripts/setup.sh --package installs g++-aarch64-linux-gnu)"
    keyed="$root/tools/arc4random_wrap.c"
    cross=aarch64-linux-gnu- strip=aarch64-linux-gnu-strip stdcxxDoc=libstdc++6-arm64-cross
fi
key=$( (cat "$0" "$keyed" ${cross:+"$toolchain"}; echo "$target $versions $tools") | sha256sum | cut -c1-16)
prefix="$cache/$target-$key"

# One build per target at a time: a second waits, then finds the work done.
exec 9>"$cache/lock-$target"
flock 9
if [ -f "$prefix/.complete" ]; then
    say "up to date ($prefix)"
    echo "$prefix"
    exit 0
fi

say "building into $prefix:$versions"
started=$(date +%s)
work="$cache/work-$target-$key"
# What a failed or killed run of this build left behind.
remove_own "$prefix" || exit 1
remove_own "$work" || exit 1
make_own "$prefix"
make_own "$work"
mkdir -p "$prefix/share/licenses"
# A failed or interrupted build leaves neither its work folder nor a half-made prefix.
trap 'remove_own "$work"; [ -f "$prefix/.complete" ] || remove_own "$prefix"' EXIT
trap 'exit 1' INT TERM HUP
# Each build gets its own copy of the sources (SFML's package configuration is corrected per target).
for p in $sources; do
    for entry in $versions; do
        [ "${entry%%=*}" = "$p" ] && cp -a "$cache/sources/${p}_${entry#*=}" "$work/$p"
    done
done
cp -a "$cache/sources/openal-soft_$openalVersion" "$work/openal-soft"
# shellcheck disable=SC1091
. "$work/openal-soft/.origin"

# Each target sees only its own libraries: none of the host's for the cross build, and the
# prefix's before the host's for the native one (which takes X11, udev, GL, zlib and the sound
# servers' headers from the host).
if [ "$target" = windows ]; then
    mkdir -p "$work/no-pkgconfig"
    export PKG_CONFIG_LIBDIR="$work/no-pkgconfig"
    targetArgs="-DCMAKE_TOOLCHAIN_FILE=$toolchain -DVANTROSK_WINDOWS_DEPS=$prefix"
else
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    # Hardened like the game; C as Debian 12's compiler reads it, also where a newer compiler
    # defaults to C23 (whose bool keyword and empty parameter lists break older C code).
    export CFLAGS="-std=gnu17 -O2 -fPIC -fstack-protector-strong -D_FORTIFY_SOURCE=2" \
        CXXFLAGS="-O2 -fPIC -fstack-protector-strong -D_FORTIFY_SOURCE=2"
    targetArgs="-DCMAKE_PREFIX_PATH=$prefix -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"
    # The cross build finds libraries in the sysroot and the prefix only (see the toolchain file).
    [ -z "$cross" ] || targetArgs="$targetArgs -DCMAKE_TOOLCHAIN_FILE=$toolchain -DVANTROSK_SYSROOT=$sysroot -DVANTROSK_CROSS_LIBRARIES=$prefix"
fi

# Each library: configure with the target's compiler, build with Ninja, install into the prefix.
build() {
    name=$1
    srcdir=$2
    shift 2
    say "building $name"
    begin=$(date +%s)
    # shellcheck disable=SC2086
    cmake -S "$srcdir" -B "$work/build-$name" -G Ninja -Wno-dev $targetArgs -DCMAKE_POLICY_VERSION_MINIMUM=3.5 \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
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

if [ "$target" = windows ]; then
    zlib="-DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a"
else
    zlib=""
fi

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

# OpenAL Soft as a library of its own (LGPL), with the C++ runtime inside it; without the EAX
# extensions, which SFML does not use.
openalArgs="-DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF -DALSOFT_EAX=OFF \
    -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF \
    -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF"
if [ "$target" = windows ]; then
    # shellcheck disable=SC2086
    build openal "$work/openal-soft" $openalArgs -DCMAKE_SHARED_LINKER_FLAGS=-static
    x86_64-w64-mingw32-strip --strip-unneeded "$prefix/bin/OpenAL32.dll"
    openalFile=OpenAL32.dll
else
    # The outputs are loaded at run time, so a player needs none of the sound servers' libraries;
    # libgcc stays dynamic, and arc4random comes from the wrapper (see tools/arc4random_wrap.c).
    "${cross}gcc" -O2 -fPIC -Wall -Wextra -c "$root/tools/arc4random_wrap.c" -o "$work/arc4random_wrap.o" ||
        die "arc4random wrapper: build failed"
    # shellcheck disable=SC2086
    build openal "$work/openal-soft" $openalArgs -DALSOFT_DLOPEN=ON -DALSOFT_REQUIRE_PIPEWIRE=ON \
        -DALSOFT_REQUIRE_PULSEAUDIO=ON -DALSOFT_REQUIRE_ALSA=ON -DALSOFT_REQUIRE_OSS=ON -DALSOFT_BACKEND_NULL=ON \
        -DALSOFT_BACKEND_WAVE=ON -DALSOFT_BACKEND_JACK=OFF -DALSOFT_BACKEND_PORTAUDIO=OFF -DALSOFT_BACKEND_SDL2=OFF \
        -DALSOFT_BACKEND_SDL3=OFF -DALSOFT_BACKEND_SNDIO=OFF -DALSOFT_RTKIT=OFF \
        "-DCMAKE_SHARED_LINKER_FLAGS=-static-libstdc++ -Wl,--wrap=arc4random -Wl,-z,relro,-z,now $work/arc4random_wrap.o"
    "$strip" --strip-unneeded "$prefix/lib/libopenal.so.1".*.*
    openalFile=libopenal.so.1
fi
keep_licences openal-soft "$work/openal-soft" COPYING
{
    echo "OpenAL Soft $upstream, built unchanged from Debian's original tarball"
    echo "  $tarball (SHA-256 $hash)"
    echo "found in Debian's archive at $directory/ (fetched from $uri),"
    echo "and from the OpenAL Soft project's own releases. It is licensed under the GNU LGPL,"
    echo "version 2 or later (COPYING); you may replace $openalFile with your own build of it."
} >"$prefix/share/licenses/openal-soft/SOURCE.txt"

# SFML, static, on the prefix's libraries. Windows: its installed package configuration names the
# mingw OpenGL library "OpenGL32" (it is opengl32) and does not look for OpenAL Soft's OpenAL32;
# both fail on a case-sensitive file system until corrected here. Linux: it prefers glvnd's
# libOpenGL.so.0, which minimal systems lack, to libGL.so.1, which every GL driver brings.
config="$work/libsfml/cmake/SFMLConfigDependencies.cmake.in"
if [ "$target" = windows ]; then
    sed -i 's/"OpenGL32"/"opengl32"/; s/SEARCH_NAMES "OpenAL" "openal" "openal32"/& "OpenAL32"/' "$config"
    grep -q '"opengl32"' "$config" && grep -q '"openal32" "OpenAL32"' "$config" || die "SFML: cannot correct $config"
    sfmlArgs=-DSFML_USE_STATIC_STD_LIBS=ON
else
    sed -i 's/SEARCH_NAMES "OpenGL" "GL"/SEARCH_NAMES "GL"/' "$config"
    grep -q 'SEARCH_NAMES "GL"' "$config" || die "SFML: cannot correct $config"
    sfmlArgs=-DOpenGL_GL_PREFERENCE=LEGACY
fi
build sfml "$work/libsfml" -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF \
    -DSFML_BUILD_DOCS=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF "$sfmlArgs"
keep_licences sfml "$work/libsfml" license.md debian/copyright
if [ "$target" = windows ]; then
    mkdir -p "$prefix/share/licenses/zlib"
    cp /usr/share/doc/libz-mingw-w64-dev/copyright "$prefix/share/licenses/zlib/copyright"
else
    # libstdc++ goes into the game and libopenal.so.1 (GPL with the GCC Runtime Library Exception).
    mkdir -p "$prefix/share/licenses/libstdc++"
    cp "/usr/share/doc/$stdcxxDoc/copyright" "$prefix/share/licenses/libstdc++/copyright"
fi

echo "$target $versions $tools" >"$prefix/.complete"
say "done in $(($(date +%s) - started)) s"
echo "$prefix"
