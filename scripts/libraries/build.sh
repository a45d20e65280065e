# Part of scripts/libraries.sh: the libraries built one by one into the target's prefix, each
# with the target's compiler (target-NAME.sh), and their licence texts beside them. A failed or
# interrupted build leaves neither its work folder nor a half-made prefix.

# cache_key: the prefix's key: the text of every file in $keyFiles (one a line), the target, the
# source versions and the installed tools. A file that cannot be read stops the script.
cache_key() {
    text=$(printf '%s\n' "$keyFiles" | while IFS= read -r f; do
        [ -n "$f" ] || continue
        cat -- "$f" || exit 1
    done) || die "cannot read the files the cache key is made of (above)"
    printf '%s\n%s\n' "$text" "$target $versions $tools" | sha256sum | cut -c1-16
}

# build NAME SOURCE-DIR CMAKE-ARGS...: configure with the target's compiler, build with Ninja,
# install into the prefix.
build() {
    name=$1
    srcdir=$2
    shift 2
    say "building $name"
    begin=$(date +%s)
    target_cmake -S "$srcdir" -B "$work/build-$name" -G Ninja -Wno-dev -DCMAKE_POLICY_VERSION_MINIMUM=3.5 \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; die "$name: configure failed"; }
    cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; die "$name: build failed"; }
    say "built $name in $(($(date +%s) - begin)) s"
}

# keep_licences NAME DIR FILE...: the upstream licence and Debian's copyright file, with the library.
keep_licences() {
    name=$1
    dir=$2
    shift 2
    mkdir -p -- "$prefix/share/licenses/$name"
    for f in "$@"; do
        cp -- "$dir/$f" "$prefix/share/licenses/$name/$(basename -- "$f")"
    done
}

# build_openal CMAKE-ARGS...: OpenAL Soft as a library of its own (LGPL), with the C++ runtime
# inside it; without the EAX extensions, which SFML does not use. The target adds its own options.
build_openal() {
    build openal "$work/openal-soft" -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF \
        -DALSOFT_TESTS=OFF -DALSOFT_EAX=OFF -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF \
        -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF "$@"
}

# patch_openal: changes to OpenAL Soft, made to this build's copy of it ($work/openal-soft) after
# unpacking, so the cached source stays as Debian ships it. (A patch file applied here belongs in
# $keyFiles too.)
patch_openal() {
    :
}

# build_all: every library into $prefix, which is marked complete at the end.
build_all() {
    say "building into $prefix:$versions"
    started=$(date +%s)
    work="$cache/work-$target-$key"
    # What a failed or killed run of this build left behind.
    remove_own "$prefix" || exit 1
    remove_own "$work" || exit 1
    make_own "$prefix"
    make_own "$work"
    mkdir -p -- "$prefix/share/licenses"
    trap 'remove_own "$work"; [ -f "$prefix/.complete" ] || remove_own "$prefix"' EXIT
    trap 'exit 1' INT TERM HUP
    # Each build gets its own copy of the sources (SFML's package configuration is corrected per target).
    for p in $sources; do
        for entry in $versions; do
            [ "${entry%%=*}" = "$p" ] && cp -a -- "$cache/sources/${p}_${entry#*=}" "$work/$p"
        done
    done
    cp -a -- "$cache/sources/openal-soft_$openalVersion" "$work/openal-soft"
    # shellcheck disable=SC1091
    . "$work/openal-soft/.origin"
    patch_openal
    target_environment

    build ogg "$work/libogg" -DINSTALL_DOCS=OFF
    keep_licences ogg "$work/libogg" COPYING debian/copyright
    build vorbis "$work/libvorbis"
    keep_licences vorbis "$work/libvorbis" COPYING debian/copyright
    # FLAC without the stack protector and fortify options, which would need libssp at the link.
    build flac "$work/flac" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF -DBUILD_CXXLIBS=OFF \
        -DINSTALL_MANPAGES=OFF -DWITH_OGG=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
    keep_licences flac "$work/flac" COPYING.Xiph debian/copyright
    # FreeType with the same zlib the game links, and nothing else optional.
    build freetype "$work/freetype" -DFT_REQUIRE_ZLIB=ON ${zlibInclude:+"-DZLIB_INCLUDE_DIR=$zlibInclude"} \
        ${zlibLibrary:+"-DZLIB_LIBRARY=$zlibLibrary"} -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    keep_licences freetype "$work/freetype" LICENSE.TXT docs/FTL.TXT debian/copyright
    # cJSON without its own compiler flags, which also need libssp.
    build cjson "$work/cjson" -DENABLE_CUSTOM_COMPILER_FLAGS=OFF -DENABLE_CJSON_TEST=OFF -DENABLE_CJSON_UTILS=OFF \
        -DBUILD_SHARED_AND_STATIC_LIBS=OFF
    keep_licences cjson "$work/cjson" LICENSE debian/copyright

    target_openal
    keep_licences openal-soft "$work/openal-soft" COPYING
    {
        echo "OpenAL Soft $upstream, built unchanged from Debian's original tarball"
        echo "  $tarball (SHA-256 $hash)"
        echo "found in Debian's archive at $directory/ (fetched from $uri),"
        echo "and from the OpenAL Soft project's own releases. It is licensed under the GNU LGPL,"
        echo "version 2 or later (COPYING); you may replace $openalFile with your own build of it."
    } >"$prefix/share/licenses/openal-soft/SOURCE.txt"

    # SFML, static, on the prefix's libraries, its package configuration corrected for the target.
    config="$work/libsfml/cmake/SFMLConfigDependencies.cmake.in"
    target_correct_sfml "$config"
    build sfml "$work/libsfml" -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF -DSFML_BUILD_EXAMPLES=OFF \
        -DSFML_BUILD_DOCS=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF "$sfmlArg"
    keep_licences sfml "$work/libsfml" license.md debian/copyright
    target_licences

    echo "$target $versions $tools" >"$prefix/.complete"
    say "done in $(($(date +%s) - started)) s"
}
