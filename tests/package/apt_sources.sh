#!/bin/sh
# The library script's source lists, derived from a machine's apt configuration: deb822 .sources
# files and one-line sources.list and .list files alike, only entries whose archive is Debian's
# (signed by the Debian archive keyring, or, without a Signed-By, whose Release file says
# "Origin: Debian"), every Debian suite pinned to bookworm (its updates and security suites
# kept, backports left out) for the libraries, and only the plain release, as trixie, for
# OpenAL Soft's tarball. Other vendors' entries (Chrome-, VS Code- and Docker-like ones, in both
# forms) are left out whatever their suite, and said so in one line.
# Each case lays out an apt folder and apt's lists folder (in a folder whose name holds a space)
# and compares what `scripts/libraries.sh sources DIR LISTS` prints.
set -eu
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/libraries.sh"
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
work="$top/with space"
# Keyrings: apt reads a Signed-By as a list, so their paths have no space.
keys="$top/keys"
mkdir -p "$work" "$keys"
status=0
key=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$key" ] || { echo "FAIL: $key is missing (scripts/setup.sh --test installs it)" >&2; exit 1; }
# Vendors' keyrings: any other content than Debian's.
for vendor in chrome code docker; do echo "$vendor's archive key" >"$keys/$vendor.gpg"; done
# A copy of Debian's keyring under another name counts as Debian's.
cp "$key" "$keys/debian-copy.gpg"

# check NAME EXPECTED [LEFT-OUT]: runs the script on $work/NAME (and its lists) and compares its
# output with EXPECTED, and its one line on what it left out with LEFT-OUT (none when empty).
check() {
    printf '%s\n' "$2" >"$work/$1.expected"
    if ! "$script" sources "$work/$1" "$work/$1-lists" >"$work/$1.out" 2>"$work/$1.err"; then
        echo "FAIL: $1: the script failed: $(cat "$work/$1.err")" >&2
        status=1
    elif ! diff -u "$work/$1.expected" "$work/$1.out" >&2; then
        echo "FAIL: $1: other source lists than expected" >&2
        status=1
    elif [ -n "${3:-}" ] && [ "$(cat "$work/$1.err")" != "libraries (sources): left out, not Debian's archive: $3" ]; then
        echo "FAIL: $1: the left-out entries are not said as expected: $(cat "$work/$1.err")" >&2
        status=1
    elif [ -z "${3:-}" ] && [ -s "$work/$1.err" ]; then
        echo "FAIL: $1: unexpected messages: $(cat "$work/$1.err")" >&2
        status=1
    else
        echo "ok: $1"
    fi
}

# apt_dir NAME FILE CONTENT [FILE CONTENT...]: an apt folder with these files (relative to it).
apt_dir() {
    dir="$work/$1"
    shift
    mkdir -p "$dir/sources.list.d" "$dir-lists"
    while [ $# -ge 2 ]; do
        printf '%s\n' "$2" >"$dir/$1"
        shift 2
    done
}

# release NAME URI SUITE ORIGIN: the Release file apt fetched for URI and SUITE, as apt names it.
release() {
    file=$(printf '%s' "$2/dists/$3" | sed 's|^[a-z]*://||; s|/|_|g')
    printf '%s\n' "-----BEGIN PGP SIGNED MESSAGE-----" "Hash: SHA512" "" "Origin: $4" "Label: $4" \
        "Suite: $3" >"$work/$1-lists/${file}_InRelease"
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

# An upgraded Debian 12 machine: the one-line sources.list, options and comments in it; the
# entries without a Signed-By are Debian's by their Release files.
apt_dir one_line sources.list "# deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb [arch=amd64 signed-by=$key] http://mirror.test/debian/ bookworm main contrib non-free-firmware
deb-src http://mirror.test/debian/ bookworm main
deb http://security.test/debian-security bookworm-security main # the security archive
  deb http://mirror.test/debian/ bookworm-updates main"
release one_line http://security.test/debian-security bookworm-security Debian
release one_line http://mirror.test/debian bookworm-updates Debian
check one_line "bookworm:
deb-src [signed-by=$key] http://mirror.test/debian/ bookworm main contrib non-free-firmware
deb-src http://security.test/debian-security bookworm-security main
deb-src http://mirror.test/debian/ bookworm-updates main
trixie:
deb-src [signed-by=$key] http://mirror.test/debian/ trixie main contrib non-free-firmware"

# A testing machine: every suite pinned to bookworm. A sid entry of an archive that is not
# Debian's (another Origin) is left out, and so is one with no Release file at all.
apt_dir testing sources.list.d/debian.sources "Types: deb
URIs: http://mirror.test/debian
Suites: testing testing-updates
Components: main

Types: deb
URIs: http://mirror.test/debian-security
Suites: testing-security
Components: main" sources.list.d/sid.list "deb http://other.test/debian sid main
deb http://unknown.test/debian sid main"
release testing http://mirror.test/debian testing Debian
release testing http://mirror.test/debian testing-updates Debian
release testing http://mirror.test/debian-security testing-security Debian
release testing http://other.test/debian sid Other
check testing "bookworm:
deb-src http://mirror.test/debian bookworm main
deb-src http://mirror.test/debian bookworm-updates main
deb-src http://mirror.test/debian-security bookworm-security main
trixie:
deb-src http://mirror.test/debian trixie main" "http://other.test/debian sid, http://unknown.test/debian sid"

# What is left out by suite: another vendor's suite, a disabled stanza, source-only stanzas,
# backports.
apt_dir left_out sources.list.d/debian.sources "Types: deb
URIs: http://mirror.test/debian
Suites: trixie trixie-backports
Components: main
Signed-By: $key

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
Components: main
Signed-By: $keys/code.gpg"
check left_out "bookworm:
deb-src [signed-by=$key] http://mirror.test/debian bookworm main
trixie:
deb-src [signed-by=$key] http://mirror.test/debian trixie main" "http://vendor.test/apt nodistro"

# Vendors' archives with Debian suite names, as a browser, an editor and a container engine add
# them, in one-line .list files (read before the .sources file): their keys are not Debian's, and
# a vendor's Release file that claims "Origin: Debian" under its own key does not count.
# (Files are read in apt's order: by name.)
vendors="https://download.vendor-c.test/linux/debian bookworm, http://dl.vendor-a.test/linux/chrome/deb/ stable, https://packages.vendor-b.test/repos/code stable"
debian="Types: deb
URIs: http://mirror.test/debian
Suites: bookworm
Components: main
Signed-By: $keys/debian-copy.gpg"
apt_dir vendors_one_line sources.list.d/google-chrome.list \
    "deb [arch=amd64 signed-by=$keys/chrome.gpg] http://dl.vendor-a.test/linux/chrome/deb/ stable main" \
    sources.list.d/vscode.list \
    "deb [arch=amd64,arm64,armhf signed-by=$keys/code.gpg] https://packages.vendor-b.test/repos/code stable main" \
    sources.list.d/docker.list \
    "deb [arch=amd64 signed-by=$keys/docker.gpg] https://download.vendor-c.test/linux/debian bookworm stable" \
    sources.list.d/debian.sources "$debian"
release vendors_one_line https://download.vendor-c.test/linux/debian bookworm Debian
check vendors_one_line "bookworm:
deb-src [signed-by=$keys/debian-copy.gpg] http://mirror.test/debian bookworm main
trixie:
deb-src [signed-by=$keys/debian-copy.gpg] http://mirror.test/debian trixie main" "$vendors"

# The same vendors in deb822 form, Debian in a one-line sources.list; without Signed-By their
# Release files decide (the keys in apt's trusted folder).
apt_dir vendors_deb822 sources.list "deb http://mirror.test/debian bookworm main" \
    sources.list.d/google-chrome.sources "Types: deb
URIs: http://dl.vendor-a.test/linux/chrome/deb/
Suites: stable
Components: main
Architectures: amd64" sources.list.d/vscode.sources "Types: deb
URIs: https://packages.vendor-b.test/repos/code
Suites: stable
Components: main
Architectures: amd64 arm64 armhf
Signed-By: $keys/code.gpg" sources.list.d/docker.sources "Types: deb
URIs: https://download.vendor-c.test/linux/debian
Suites: bookworm
Components: stable
Signed-By: $keys/docker.gpg"
release vendors_deb822 http://mirror.test/debian bookworm Debian
release vendors_deb822 http://dl.vendor-a.test/linux/chrome/deb stable "Google LLC"
check vendors_deb822 "bookworm:
deb-src http://mirror.test/debian bookworm main
trixie:
deb-src http://mirror.test/debian trixie main" "$vendors"

# A relative apt folder (and lists folder), from the folder that holds them.
mkdir "$work/relative"
cp -a "$work/deb822" "$work/deb822-lists" "$work/relative/"
if ! (cd "$work/relative" && "$script" sources deb822 deb822-lists >"$work/relative.out" 2>"$work/relative.err"); then
    echo "FAIL: relative: the script failed on a relative folder: $(cat "$work/relative.err")" >&2
    status=1
elif ! cmp -s "$work/deb822.out" "$work/relative.out"; then
    echo "FAIL: relative: other source lists than from the absolute folder" >&2
    status=1
else
    echo "ok: relative"
fi

# No Debian archive at all (only vendors): a clear error, not an empty list.
apt_dir none sources.list.d/vendor.sources "Types: deb
URIs: http://vendor.test/apt
Suites: stable
Components: main
Signed-By: $keys/chrome.gpg"
if "$script" sources "$work/none" "$work/none-lists" >"$work/none.out" 2>"$work/none.err"; then
    echo "FAIL: none: the script accepted a machine without Debian sources" >&2
    status=1
elif ! grep -q "no Debian apt sources" "$work/none.err"; then
    echo "FAIL: none: no clear error: $(cat "$work/none.err")" >&2
    status=1
else
    echo "ok: none"
fi
exit $status
