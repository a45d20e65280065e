#!/bin/sh
# The library script's source lists, derived from a machine's apt configuration: deb822 .sources
# files and one-line sources.list and .list files alike, every Debian suite pinned to bookworm
# (its updates and security suites kept, backports and other archives left out) for the
# libraries, and only the plain release, as trixie, for OpenAL Soft's tarball.
# Each case lays out an apt folder and compares what `scripts/libraries.sh sources DIR` prints.
set -eu
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/libraries.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
key=/usr/share/keyrings/debian-archive-keyring.gpg

# check NAME EXPECTED: runs the script on $work/NAME and compares its output with EXPECTED.
check() {
    printf '%s\n' "$2" >"$work/$1.expected"
    if ! "$script" sources "$work/$1" >"$work/$1.out" 2>"$work/$1.err"; then
        echo "FAIL: $1: the script failed: $(cat "$work/$1.err")" >&2
        status=1
    elif ! diff -u "$work/$1.expected" "$work/$1.out" >&2; then
        echo "FAIL: $1: other source lists than expected" >&2
        status=1
    else
        echo "ok: $1"
    fi
}

# apt_dir NAME FILE CONTENT [FILE CONTENT...]: an apt folder with these files (relative to it).
apt_dir() {
    dir="$work/$1"
    shift
    mkdir -p "$dir/sources.list.d"
    while [ $# -ge 2 ]; do
        printf '%s\n' "$2" >"$dir/$1"
        shift 2
    done
}

# A Debian 12 machine as made by the installer today: deb822 only.
apt_dir deb822 sources.list.d/debian.sources "Types: deb
URIs: http://mirror.test/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: $key

Types: deb
# a comment inside the stanza
URIs: http://mirror.test/debian-security
Suites: bookworm-security
Components: main
Signed-By: $key"
check deb822 "bookworm:
deb-src [signed-by=$key] http://mirror.test/debian bookworm main
deb-src [signed-by=$key] http://mirror.test/debian bookworm-updates main
deb-src [signed-by=$key] http://mirror.test/debian-security bookworm-security main
trixie:
deb-src [signed-by=$key] http://mirror.test/debian trixie main"

# An upgraded Debian 12 machine: the one-line sources.list, options and comments in it.
apt_dir one_line sources.list "# deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb [arch=amd64 signed-by=$key] http://mirror.test/debian/ bookworm main contrib non-free-firmware
deb-src http://mirror.test/debian/ bookworm main
deb http://security.test/debian-security bookworm-security main # the security archive
  deb http://mirror.test/debian/ bookworm-updates main"
check one_line "bookworm:
deb-src [signed-by=$key] http://mirror.test/debian/ bookworm main contrib non-free-firmware
deb-src http://security.test/debian-security bookworm-security main
deb-src http://mirror.test/debian/ bookworm-updates main
trixie:
deb-src [signed-by=$key] http://mirror.test/debian/ trixie main contrib non-free-firmware"

# A testing machine (and a sid one in a .list file): every suite pinned to bookworm.
apt_dir testing sources.list.d/debian.sources "Types: deb
URIs: http://mirror.test/debian
Suites: testing testing-updates
Components: main

Types: deb
URIs: http://mirror.test/debian-security
Suites: testing-security
Components: main" sources.list.d/sid.list "deb http://other.test/debian sid main"
check testing "bookworm:
deb-src http://other.test/debian bookworm main
deb-src http://mirror.test/debian bookworm main
deb-src http://mirror.test/debian bookworm-updates main
deb-src http://mirror.test/debian-security bookworm-security main
trixie:
deb-src http://other.test/debian trixie main
deb-src http://mirror.test/debian trixie main"

# What is left out: another vendor's suite, a disabled stanza, source-only stanzas, backports.
apt_dir left_out sources.list.d/debian.sources "Types: deb
URIs: http://mirror.test/debian
Suites: trixie trixie-backports
Components: main

Types: deb
URIs: http://disabled.test/debian
Suites: trixie
Components: main
Enabled: no

Types: deb-src
URIs: http://sources.test/debian
Suites: trixie
Components: main" sources.list.d/vendor.sources "Types: deb
URIs: http://vendor.test/apt
Suites: nodistro
Components: main" sources.list.d/old.list "deb http://vendor.test/apt stable-proposed-updates main"
check left_out "bookworm:
deb-src http://mirror.test/debian bookworm main
trixie:
deb-src http://mirror.test/debian trixie main"

# No Debian archive at all: a clear error, not an empty list.
apt_dir none sources.list.d/vendor.sources "Types: deb
URIs: http://vendor.test/apt
Suites: nodistro
Components: main"
if "$script" sources "$work/none" >"$work/none.out" 2>"$work/none.err"; then
    echo "FAIL: none: the script accepted a machine without Debian sources" >&2
    status=1
elif ! grep -q "no Debian apt sources" "$work/none.err"; then
    echo "FAIL: none: no clear error: $(cat "$work/none.err")" >&2
    status=1
else
    echo "ok: none"
fi
exit $status
