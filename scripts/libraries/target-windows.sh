# Part of scripts/libraries.sh: the Windows target, cross-built with mingw-w64 (the posix-thread
# compilers of cmake/mingw-w64.cmake). Everything this target needs beyond the shared steps is here.

toolchain="$root/cmake/mingw-w64.cmake"
# The files its build reads besides the scripts, keyed with them (one a line).
targetFiles="$toolchain"
# zlib is Debian's libz-mingw-w64-dev, static: the same the game links.
zlibInclude=/usr/x86_64-w64-mingw32/include
zlibLibrary=/usr/x86_64-w64-mingw32/lib/libz.a
openalFile=OpenAL32.dll

# target_tools: the installed packages that shape the result, with their versions.
target_tools() {
    dpkg-query -W -f='${Package}=${Version} ' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
        mingw-w64-x86-64-dev libz-mingw-w64-dev cmake ||
        die "the Windows build needs mingw-w64 and its zlib: scripts/setup.sh --windows installs them"
}

# target_environment: nothing: the toolchain file keeps the host's libraries and pkg-config
# files out of the cross build (it sets PKG_CONFIG_LIBDIR to the prefix's and mingw's own).
target_environment() {
    :
}

# target_cmake CMAKE-ARGS...: cmake with the cross toolchain, finding libraries in the prefix.
target_cmake() {
    cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVANTROSK_WINDOWS_DEPS="$prefix" "$@"
}

# target_openal: OpenAL32.dll with the C and C++ runtimes inside, stripped, and without the time
# of the link in it (the linker stamps one otherwise), so that every build gives the same bytes.
target_openal() {
    build_openal "-DCMAKE_SHARED_LINKER_FLAGS=-static -Wl,--no-insert-timestamp"
    x86_64-w64-mingw32-strip --strip-unneeded "$prefix/bin/OpenAL32.dll"
}

# target_correct_sfml CONFIG: SFML's installed package configuration names the mingw OpenGL
# library "OpenGL32" (it is opengl32) and does not look for OpenAL Soft's OpenAL32; both fail on a
# case-sensitive file system until corrected here.
target_correct_sfml() {
    sed -i 's/"OpenGL32"/"opengl32"/; s/SEARCH_NAMES "OpenAL" "openal" "openal32"/& "OpenAL32"/' "$1"
    grep -q '"opengl32"' "$1" && grep -q '"openal32" "OpenAL32"' "$1" || die "SFML: cannot correct $1"
    sfmlArg=-DSFML_USE_STATIC_STD_LIBS=ON
}

# target_licences: zlib's, which goes into the game.
target_licences() {
    mkdir -p -- "$prefix/share/licenses/zlib"
    cp /usr/share/doc/libz-mingw-w64-dev/copyright "$prefix/share/licenses/zlib/copyright"
}
