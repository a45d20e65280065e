#!/bin/sh
# Checks what the self-contained Linux game links: its glibc floor and that of libopenal.so.1
# (the newest GLIBC_ version they need, from objdump -T) is 2.34 at most, each needs only the
# libraries of an allow-list (readelf -d), so SFML, cJSON, libstdc++ and the codecs are inside,
# each needs every library that must stay the system's (zlib, libGL, libX11, libXrandr, libudev,
# libopenal, libgcc_s and libc for the game), and the game finds libopenal.so.1 in lib/ beside
# itself (RUNPATH $ORIGIN/lib). A fixture that links none of those shows the check sees it. Both
# files must be ELF for ARCH (x86_64, the default, or aarch64) with every LOAD segment aligned to
# at least 16 KiB on aarch64, so that kernels with 16 KiB pages (Apple's ARM machines) load them
# (4 KiB on x86-64).
#   linked_libraries.sh GAME LIBOPENAL [ARCH]
set -eu
game=$1 openal=$2 arch=${3:-x86_64}
case "$arch" in
    x86_64) machine="Advanced Micro Devices X86-64" loader=ld-linux-x86-64.so.2 align=0x1000 compiler=cc ;;
    aarch64) machine=AArch64 loader=ld-linux-aarch64.so.1 align=0x4000 compiler=aarch64-linux-gnu-gcc ;;
    *) echo "usage: $0 GAME LIBOPENAL [x86_64|aarch64]" >&2; exit 2 ;;
esac
floor=2.34
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# check FILE REQUIRED ALLOWED...: the machine, the segments' alignment, the glibc floor and the
# NEEDED list of FILE: each library of REQUIRED (a list) needed, and nothing outside REQUIRED and
# ALLOWED.
check() {
    file=$1
    must=$2
    shift 2
    [ -f "$file" ] || { fail "$file is missing"; return; }
    found=$(readelf -h "$file" | sed -n 's/^ *Machine: *//p')
    [ "$found" = "$machine" ] || fail "${file##*/} is for '$found', not $arch"
    readelf -lW "$file" | awk '$1 == "LOAD" { print $NF }' >"$work/aligns"
    [ -s "$work/aligns" ] || fail "${file##*/} has no LOAD segment"
    while read -r a; do
        [ $((a)) -ge $((align)) ] || fail "${file##*/} has a LOAD segment aligned to $a, less than $align"
    done <"$work/aligns"
    echo "${file##*/}: $found, LOAD alignment $(sort -u "$work/aligns" | tr '\n' ' ')"
    needs=$(objdump -T "$file" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n1)
    echo "${file##*/}: glibc floor $needs"
    if [ -z "$needs" ] || [ "$(printf '%s\n%s\n' "$needs" "$floor" | sort -V | tail -n1)" != "$floor" ]; then
        fail "${file##*/} needs glibc $needs, more than $floor"
        objdump -T "$file" | grep -F "GLIBC_$needs" | sed 's/^/  /' >&2
    fi
    readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$work/needed"
    echo "${file##*/} needs: $(tr '\n' ' ' <"$work/needed")"
    while read -r library; do
        allowed=""
        for a in $must "$@"; do [ "$library" = "$a" ] && allowed=yes; done
        [ -n "$allowed" ] || fail "${file##*/} links $library dynamically"
    done <"$work/needed"
    for library in $must; do
        grep -qxF "$library" "$work/needed" || fail "${file##*/} does not link $library dynamically (it must stay the system's)"
    done
    if objdump -T "$file" | grep -qE 'GLIBCXX_|CXXABI_'; then fail "${file##*/} needs the system's libstdc++"; fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What must stay the system's (a zlib linked in statically, as when a sysroot's libz.so is a
# broken link, would otherwise pass unseen), and what else may be needed.
systemLibraries="libz.so.1 libGL.so.1 libX11.so.6 libXrandr.so.2 libudev.so.1 libopenal.so.1 libgcc_s.so.1 libc.so.6"
others="libm.so.6 $loader"
# shellcheck disable=SC2086
check "$game" "$systemLibraries" $others
# shellcheck disable=SC2086
check "$openal" "libgcc_s.so.1 libc.so.6" $others
# The fixture: a program that needs only libc, as a game with everything linked in would.
printf 'int main(void) { return 0; }\n' >"$work/fixture.c"
"$compiler" -o "$work/fixture" "$work/fixture.c" || fail "the fixture did not build"
# shellcheck disable=SC2086
if (status=0; check "$work/fixture" "$systemLibraries" $others; exit $status) >/dev/null 2>"$work/fixture.err"; then
    fail "the check passed a game that does not link the system's zlib, GL, X11, Xrandr, udev and OpenAL"
elif ! grep -q "fixture does not link libz.so.1 dynamically" "$work/fixture.err"; then
    fail "the check did not name the missing zlib: $(cat "$work/fixture.err")"
else
    echo "fixture: a game without the system's libraries is caught ($(grep -c 'does not link' "$work/fixture.err") missing)"
fi
runpath=$(readelf -d "$game" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = '$ORIGIN/lib' ] || fail "the game's RUNPATH is '$runpath', not \$ORIGIN/lib"
[ "$(readelf -d "$openal" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')" = libopenal.so.1 ] ||
    fail "${openal##*/} is not libopenal.so.1"
[ "$status" -eq 0 ] && echo "linked libraries: OK"
exit $status
