#!/bin/sh
# Installs every Debian or Ubuntu package that building, playing and testing Vantrosk needs.
# Safe to run again: it does nothing when all packages are already installed.
set -eu

PACKAGES="build-essential cmake pkg-config git \
libsfml-dev libcjson-dev libgl-dev libglu1-mesa-dev libx11-dev \
libgtest-dev libbenchmark-dev clang \
xvfb xauth xdotool x11-utils libgl1-mesa-dri libopenal1 \
libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-bebas-neue"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
updated=""

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

install() {
    if [ -z "$updated" ]; then
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
        updated=yes
    fi
    echo "setup: installing $*"
    # shellcheck disable=SC2086
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@"
}

missing=""
for p in $PACKAGES; do
    installed "$p" || missing="$missing $p"
done
# shellcheck disable=SC2086
[ -z "$missing" ] || install $missing

# The fuzzers need the runtime that matches the installed clang (libclang-rt-14-dev on Debian 12);
# where a release ships it inside clang's own packages there is nothing more to add.
clangMajor=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
runtime="libclang-rt-$clangMajor-dev"
if ! installed "$runtime" && apt-cache show "$runtime" >/dev/null 2>&1; then
    install "$runtime"
fi
[ -n "$missing" ] || echo "setup: all packages present"
