#!/bin/sh
# The Windows toolchain file's pkg-config: a configure with cmake/mingw-w64.cmake finds the .pc
# files of the libraries' prefix (VANTROSK_WINDOWS_DEPS) and none of the host's, also when the
# caller's PKG_CONFIG_PATH or PKG_CONFIG_LIBDIR name a folder of host .pc files.
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/project" "$work/deps/lib/pkgconfig" "$work/host"
# pc NAME FOLDER: a package NAME in FOLDER.
pc() { printf 'Name: %s\nDescription: fixture\nVersion: 1.0\n' "$1" >"$2/$1.pc"; }
pc vantrosk-prefix-only "$work/deps/lib/pkgconfig"
pc vantrosk-host-only "$work/host"
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(pkgconfig_fixture NONE)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PREFIX_ONLY QUIET vantrosk-prefix-only)
pkg_check_modules(HOST_ONLY QUIET vantrosk-host-only)
message(STATUS "prefix package: ${PREFIX_ONLY_FOUND}; host package: ${HOST_ONLY_FOUND}")
CMAKE
PKG_CONFIG_PATH="$work/host" PKG_CONFIG_LIBDIR="$work/host" cmake -S "$work/project" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" -DVANTROSK_WINDOWS_DEPS="$work/deps" >"$work/out" 2>&1 ||
    { cat "$work/out"; echo "FAIL: the fixture did not configure" >&2; exit 1; }
result=$(sed -n 's/^-- prefix package: //p' "$work/out")
[ "$result" = "1; host package: " ] || { echo "FAIL: pkg-config with the toolchain found: prefix package: $result" >&2; exit 1; }
echo "toolchain pkg-config: the prefix's packages only"
