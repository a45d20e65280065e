#!/bin/sh
# Installs every Debian package that building, playing and testing Vantrosk needs.
# Safe to run again: it does nothing when all packages are already installed.
set -eu

PACKAGES="build-essential cmake pkg-config git \
libsfml-dev libcjson-dev libgl-dev libglu1-mesa-dev \
libgtest-dev libbenchmark-dev clang libclang-rt-14-dev \
xvfb xauth xdotool x11-utils libgl1-mesa-dri libopenal1 \
libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-bebas-neue"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    echo "setup: all packages present"
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

echo "setup: installing$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
