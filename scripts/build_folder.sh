# Sourced by the package scripts: removes what they make in build folders, before it is made
# anew, and nothing else. Run from the checkout's top folder.

# own_build_folder DIR: true when DIR is a real folder (no link) that CMake configured for this
# checkout (its CMakeCache.txt names this checkout as the source).
own_build_folder() {
    [ -d "$1" ] && [ ! -L "$1" ] &&
        [ "$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt" 2>/dev/null)" = "$(pwd -P)" ]
}

# remove_build_folder DIR: removes DIR when it is missing or a build folder of this checkout;
# stops at a link or at any other folder, which may be somebody's own.
remove_build_folder() {
    [ -e "$1" ] || [ -L "$1" ] || return 0
    own_build_folder "$1" || { echo "$1 is not a build folder of this checkout: remove it yourself to go on" >&2; exit 1; }
    rm -rf -- "$1"
}
