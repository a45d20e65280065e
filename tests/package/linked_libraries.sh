#!/bin/sh
# Checks what the self-contained Linux game links: its glibc floor and that of libopenal.so.1
# (the newest GLIBC_ version they need, from objdump -T) is 2.34 at most, each needs only the
# libraries of an allow-list (readelf -d), so SFML, cJSON, libstdc++ and the codecs are inside,
# and the game finds libopenal.so.1 in lib/ beside itself (RUNPATH $ORIGIN/lib).
#   linked_libraries.sh GAME LIBOPENAL
set -eu
game=$1 openal=$2
floor=2.34
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# check FILE ALLOWED...: the glibc floor and the NEEDED list of FILE.
check() {
    file=$1
    shift
    [ -f "$file" ] || { fail "$file is missing"; return; }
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
        for a in "$@"; do [ "$library" = "$a" ] && allowed=yes; done
        [ -n "$allowed" ] || fail "${file##*/} links $library dynamically"
    done <"$work/needed"
    if objdump -T "$file" | grep -qE 'GLIBCXX_|CXXABI_'; then fail "${file##*/} needs the system's libstdc++"; fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
glibc="libc.so.6 libm.so.6 ld-linux-x86-64.so.2"
# shellcheck disable=SC2086
check "$game" $glibc libgcc_s.so.1 libGL.so.1 libX11.so.6 libXrandr.so.2 libudev.so.1 libz.so.1 libopenal.so.1
# shellcheck disable=SC2086
check "$openal" $glibc libgcc_s.so.1
runpath=$(readelf -d "$game" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = '$ORIGIN/lib' ] || fail "the game's RUNPATH is '$runpath', not \$ORIGIN/lib"
[ "$(readelf -d "$openal" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')" = libopenal.so.1 ] ||
    fail "${openal##*/} is not libopenal.so.1"
[ "$status" -eq 0 ] && echo "linked libraries: OK"
exit $status
