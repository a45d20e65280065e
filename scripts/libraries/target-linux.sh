# Part of scripts/libraries.sh: the native Linux target (x86_64, the machine's own gcc). Everything
# this target needs beyond the shared steps is here. A cross target (target-aarch64.sh) reads this
# file too, after setting what differs: linuxCross (its tools' prefix), linuxCc (its C compiler),
# linuxToolchain (its CMake toolchain file), linuxTools (its compiler packages), linuxStdcxxDoc (the package whose
# copyright file covers its libstdc++) and sysroot.
linuxCross=${linuxCross:-}
linuxCc=${linuxCc:-cc}

# The files its build reads besides the scripts, keyed with them (one a line).
targetFiles="$root/tools/arc4random_wrap.c"
# zlib is the system's, found as usual.
zlibInclude=""
zlibLibrary=""
openalFile=libopenal.so.1

# target_tools: the installed packages that shape the result, with their versions (for a cross
# target: its compiler's, and the sysroot, whose folder name is its key).
target_tools() {
    if [ -n "$linuxCross" ]; then
        # shellcheck disable=SC2086
        echo "$(dpkg-query -W -f='${Package}=${Version} ' $linuxTools) ${sysroot##*/}" ||
            die "the cross compiler is missing (scripts/setup.sh --package installs it)"
        return
    fi
    dpkg-query -W -f='${Package}=${Version} ' gcc g++ cpp binutils libc6-dev cmake ninja-build \
        libx11-dev libxrandr-dev libudev-dev libgl-dev zlib1g-dev libpipewire-0.3-dev libpulse-dev \
        libasound2-dev 2>/dev/null || true
}

# target_environment: the prefix's pkg-config files before the host's (which give X11, udev, GL,
# zlib and the sound servers' headers); hardened like the game; C as Debian 12's compiler reads
# it, also where a newer compiler defaults to C23 (whose bool keyword and empty parameter lists
# break older C code).
target_environment() {
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    export CFLAGS="-std=gnu17 -O2 -fPIC -fstack-protector-strong -D_FORTIFY_SOURCE=2" \
        CXXFLAGS="-O2 -fPIC -fstack-protector-strong -D_FORTIFY_SOURCE=2"
}

# target_cmake CMAKE-ARGS...: cmake with the native compiler, the prefix's libraries first; a cross
# target's toolchain finds libraries in the sysroot and the prefix only.
target_cmake() {
    cmake -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF ${linuxCross:+"-DCMAKE_TOOLCHAIN_FILE=$linuxToolchain"} \
        ${linuxCross:+"-DVANTROSK_SYSROOT=$sysroot"} ${linuxCross:+"-DVANTROSK_CROSS_LIBRARIES=$prefix"} "$@"
}

# target_openal: libopenal.so.1. The outputs are loaded at run time, so a player needs none of the
# sound servers' libraries; libgcc stays dynamic, and arc4random comes from the wrapper (see
# tools/arc4random_wrap.c), whose object the linker flags name in quotes (the build runs them
# through the shell, and the cache's path may hold a space).
target_openal() {
    "$linuxCc" -O2 -fPIC -Wall -Wextra -c "$root/tools/arc4random_wrap.c" -o "$work/arc4random_wrap.o" ||
        die "arc4random wrapper: build failed"
    build_openal -DALSOFT_DLOPEN=ON -DALSOFT_REQUIRE_PIPEWIRE=ON \
        -DALSOFT_REQUIRE_PULSEAUDIO=ON -DALSOFT_REQUIRE_ALSA=ON -DALSOFT_REQUIRE_OSS=ON -DALSOFT_BACKEND_NULL=ON \
        -DALSOFT_BACKEND_WAVE=ON -DALSOFT_BACKEND_JACK=OFF -DALSOFT_BACKEND_PORTAUDIO=OFF -DALSOFT_BACKEND_SDL2=OFF \
        -DALSOFT_BACKEND_SDL3=OFF -DALSOFT_BACKEND_SNDIO=OFF -DALSOFT_RTKIT=OFF \
        "-DCMAKE_SHARED_LINKER_FLAGS=-static-libstdc++ -Wl,--wrap=arc4random -Wl,-z,relro,-z,now \"$work/arc4random_wrap.o\""
    "${linuxCross}strip" --strip-unneeded "$prefix/lib/libopenal.so.1".*.*
}

# target_correct_sfml CONFIG: SFML prefers glvnd's libOpenGL.so.0, which minimal systems lack, to
# libGL.so.1, which every GL driver brings.
target_correct_sfml() {
    sed -i 's/SEARCH_NAMES "OpenGL" "GL"/SEARCH_NAMES "GL"/' "$1"
    grep -q 'SEARCH_NAMES "GL"' "$1" || die "SFML: cannot correct $1"
    sfmlArg=-DOpenGL_GL_PREFERENCE=LEGACY
}

# target_licences: libstdc++'s, which goes into the game and libopenal.so.1 (GPL with the GCC
# Runtime Library Exception).
target_licences() {
    mkdir -p -- "$prefix/share/licenses/libstdc++"
    cp "/usr/share/doc/${linuxStdcxxDoc:-libstdc++6}/copyright" "$prefix/share/licenses/libstdc++/copyright"
}
