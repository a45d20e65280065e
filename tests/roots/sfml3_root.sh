# The Debian testing root with SFML 3 for sfml3.sh and no_sfml.sh, sourced after lib.sh (with
# "repo" set to the checkout): made once and cached, keyed on scripts/setup.sh and the package list.
suite=testing
# What the suite needs beyond the build packages: GoogleTest and libpng for the test binaries,
# Xvfb, xdotool and xprop for the end-to-end scripts, libpulse for the stalled-server cases, the
# validators and gio of the install checks, and what scripts/libraries.sh linux needs for the
# project's own libraries (which scripts/setup.sh leaves out where the system has an SFML).
TEST_TOOLS="libsfml-dev libgtest-dev libpng-dev libpulse0 xvfb xauth xdotool x11-utils \
desktop-file-utils appstream libglib2.0-bin file \
ninja-build dpkg-dev libx11-dev libxrandr-dev libudev-dev libgl-dev zlib1g-dev \
libpipewire-0.3-dev libpulse-dev libasound2-dev"

# sfml3_root: prints the cached testing root with SFML 3, what scripts/setup.sh installs and the test
# tools; made in a temporary folder and renamed when complete, like the clean roots.
sfml3_root() {
    base=$(make_root "$suite")
    target="$ROOTS_CACHE/$suite-sfml3-tests"
    recipe="$(cat "$base/.vantrosk-root"); $TEST_TOOLS; setup.sh $(sha256sum <"$repo/scripts/setup.sh" | cut -c1-16)"
    roots_lock "$suite-sfml3-tests"
    if [ -f "$target/.vantrosk-root" ] && [ "$(cat "$target/.vantrosk-root")" = "$recipe" ]; then
        echo "$target"
        return 0
    fi
    for stale in "$ROOTS_CACHE/.$suite-sfml3-tests.making."*; do
        remove_tree "$stale" || roots_die "$suite-sfml3-tests root: a failed run's $stale cannot be removed"
    done
    temp="$ROOTS_CACHE/.$suite-sfml3-tests.making.$$"
    roots_say "making the $suite root with SFML 3, the build packages and the test tools"
    cp -a "$base" "$temp" || roots_die "$suite-sfml3-tests root: copying the $suite root failed"
    cp "$repo/scripts/setup.sh" "$temp/tmp/setup.sh"
    if ! with_mounts "$temp" sh -c 'apt-get -q -o DPkg::Lock::Timeout=900 update &&
            apt-get -y -q -o DPkg::Lock::Timeout=900 install --no-install-recommends $1 &&
            sh /tmp/setup.sh && apt-get clean' sh "$TEST_TOOLS" >"$ROOTS_CACHE/$suite-sfml3-tests.log" 2>&1; then
        tail -n 20 "$ROOTS_CACHE/$suite-sfml3-tests.log" >&2
        remove_tree "$temp"
        roots_die "$suite-sfml3-tests root: installing SFML 3 and the packages failed (log: $ROOTS_CACHE/$suite-sfml3-tests.log)"
    fi
    rm -f "$temp/tmp/setup.sh"
    echo "$recipe" | tee "$temp/.vantrosk-root" >/dev/null
    remove_tree "$target" || roots_die "$suite-sfml3-tests root: the old $target cannot be removed"
    mv "$temp" "$target"
    echo "$target"
}


# bind_library_cache ROOT: a library cache of the testing root's own beside the roots (root's, like
# them), bound into ROOT, so that the project's libraries are built once per compiler. Its package
# lists and sources are copied from the caller's library cache, which is only read: root-owned
# entries there would stop the caller's own runs of scripts/libraries.sh. Sets "own" and
# "libraries" (the caller's).
bind_library_cache() {
    libraries="${ROOTS_CACHE%/roots}/libraries"
    own="$ROOTS_CACHE/$suite-sfml3-libraries"
    mkdir -p "$own/sources"
    [ -d "$own/apt" ] || [ ! -d "$libraries/apt" ] || cp -a "$libraries/apt" "$own/apt" ||
        roots_die "copying the package lists of $libraries failed"
    for source in "$libraries/sources/"*; do
        [ -d "$source" ] && [ ! -e "$own/sources/${source##*/}" ] || continue
        cp -a "$source" "$own/sources/.copy" && mv "$own/sources/.copy" "$own/sources/${source##*/}" ||
            roots_die "copying $source failed"
    done
    mkdir -p "$1/root/.cache/vantrosk/libraries"
    roots_mount "$1/root/.cache/vantrosk/libraries" --bind "$own" || roots_die "binding the root's library cache failed"
}
