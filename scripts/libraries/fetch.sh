# Part of scripts/libraries.sh: the package indexes and the sources. Sources are fetched by apt
# itself against private lists whose deb-src entries are derived from the machine's Debian
# sources (sources.sh: same addresses, suites pinned to bookworm), so apt checks the signed index
# and every file's checksum; each file is checked again against the index before dpkg-source
# unpacks it, which applies Debian's patches. OpenAL Soft is not served for this release, so its
# original tarball comes from the next release's index (checked the same way, explicitly).
# Everything lands in $cache/apt and $cache/sources, made in scratch folders and moved into
# place only when complete.

# apt with private lists: apt_in NAME apt-get|apt-cache ARGS...
apt_in() {
    dir="$cache/apt/$1"
    tool=$2
    shift 2
    "$tool" -q -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/parts" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Dir::Cache::pkgcache= \
        -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User="$(id -un)" "$@"
}

# prepare_lists NAME [plain]: the package index of list set NAME, fetched once (or on --update).
prepare_lists() {
    name=$1
    dir="$cache/apt/$name"
    if [ "$mode" = update ] || [ ! -f "$dir/updated" ]; then
        mkdir -p -- "$dir/parts" "$dir/lists/partial" "$dir/cache/archives/partial"
        derive_sources "$name" "$2" "$([ "$name" = "$next" ] && echo quiet)" >"$dir/sources.list"
        [ -s "$dir/sources.list" ] || die "no Debian apt sources found in $aptEtc"
        say "package index for $name"
        rm -f -- "$dir/updated"
        # Any index that cannot be fetched is an error, not a warning apt passes over.
        apt_in "$name" apt-get update --error-on=any >&2 ||
            die "fetching the $name package index (apt-get update) failed"
        touch -- "$dir/updated"
    fi
}

# The version apt would fetch of source package $2 from list set $1.
source_version() {
    apt_in "$1" apt-get source --print-uris --only-source "$2" 2>/dev/null |
        sed -n "s/^'[^']*' ${2}_\\([^ ]*\\)\\.dsc .*/\\1/p" | head -n1
}

# One field of the newest source record of $2 in list set $1.
source_field() {
    apt_in "$1" apt-cache showsrc --only-source "$2" |
        awk -v want="$3" '
            /^Package:/ { rec++ }
            rec == 1 && $0 ~ "^" want ":" { sub("^" want ":[ \t]*", ""); print; inlist = 1; next }
            rec == 1 && inlist && /^ / { print; next }
            { inlist = 0 }'
}

newest_source() {
    apt_in "$1" apt-cache showsrc --only-source "$2" | sed -n 's/^Version: //p' | sort -V -r |
        head -n1
}

# fetch_all: every source checked and unpacked; sets $versions ("PACKAGE=VERSION ...") and
# $openalVersion.
fetch_all() {
    versions=""
    for p in $sources; do
        v=$(source_version "$release" "$p")
        [ -n "$v" ] || die "no source package $p in the $release index"
        versions="$versions $p=$v"
        fetch_source "$p" "$v"
    done
    openalVersion=$(newest_source "$next" openal-soft)
    [ -n "$openalVersion" ] || die "no openal-soft in the $next index"
    versions="$versions openal-soft=$openalVersion"
    fetch_openal
}

# fetch_source PACKAGE VERSION: the checked, unpacked source in $cache/sources/PACKAGE_VERSION.
fetch_source() {
    p=$1
    dest="$cache/sources/${p}_$2"
    [ -d "$dest" ] && return 0
    say "fetching the source of $p $2"
    scratch="$cache/sources/.fetch-$p"
    remove_own "$scratch" || exit 1
    make_own "$scratch"
    mkdir -- "$scratch/files"
    # The steps fail one by one (set -e does not hold inside this subshell, as it is tested).
    (
        cd -- "$scratch/files" || exit 1
        apt_in "$release" apt-get source --print-uris --only-source "$p" >"$scratch/uris" ||
            die "listing the source files of $p failed"
        apt_in "$release" apt-get source --download-only --only-source "$p" >&2 || die "fetching the source of $p failed"
        grep "^'" "$scratch/uris" | while read -r _ file size hash; do
            [ "$(stat -c %s -- "$file")" = "$size" ] || die "$file: size differs from the index"
            case "$hash" in
                SHA256:*) echo "${hash#SHA256:}  $file" | sha256sum -c --quiet - >&2 || die "$file: checksum differs from the index" ;;
                *) die "$file: the index gives no SHA256 ($hash)" ;;
            esac
        done || exit 1
        dsc=$(sed -n "s/^'[^']*' \\(${p}_[^ ]*\\.dsc\\) .*/\\1/p" "$scratch/uris")
        dpkg-source -x "$dsc" "$scratch/tree" >&2 || die "unpacking the source of $p failed"
    ) || { remove_own "$scratch"; exit 1; }
    mv -- "$scratch/tree" "$dest"
    remove_own "$scratch"
}

# OpenAL Soft: only the original tarball is available, so it is fetched on its own against the
# next release's index (apt-helper refuses a file with another hash; sha256sum checks again), from
# the first Debian archive of that list. Leaves $cache/sources/openal-soft_VERSION with the tree,
# unchanged, and a note of the tarball.
fetch_openal() {
    dest="$cache/sources/openal-soft_$openalVersion"
    [ -d "$dest" ] && return 0
    say "fetching the source of openal-soft $openalVersion"
    directory=$(source_field "$next" openal-soft Directory)
    base=$(sed -n 's/^deb-src \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' "$cache/apt/$next/sources.list" | head -n1)
    upstream=${openalVersion%-*}
    upstream=${upstream#*:}
    tarball=$(source_field "$next" openal-soft Checksums-Sha256 | awk -v v="$upstream" '$3 ~ "^openal-soft_" v "\\.orig\\.tar\\." {print $3}')
    hash=$(source_field "$next" openal-soft Checksums-Sha256 | awk -v f="$tarball" '$3 == f {print $1}')
    [ -n "$tarball" ] && [ -n "$hash" ] || die "openal-soft: no original tarball in the $next index"
    openalUri="${base%/}/$directory/$tarball"
    scratch="$cache/sources/.fetch-openal-soft"
    remove_own "$scratch" || exit 1
    make_own "$scratch"
    mkdir -- "$scratch/tree"
    if ! /usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" download-file "$openalUri" "$scratch/$tarball" "SHA256:$hash" >&2 ||
        ! (cd -- "$scratch" && echo "$hash  $tarball" | sha256sum -c --quiet - >&2) ||
        ! tar -xf "$scratch/$tarball" -C "$scratch/tree" --strip-components=1; then
        remove_own "$scratch"
        die "fetching or unpacking $tarball failed"
    fi
    printf '%s\n' "upstream=$upstream" "tarball=$tarball" "hash=$hash" "directory=$directory" "uri=$openalUri" >"$scratch/tree/.origin"
    mv -- "$scratch/tree" "$dest"
    remove_own "$scratch"
}
