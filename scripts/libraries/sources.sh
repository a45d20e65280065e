# Part of scripts/libraries.sh: the deb-src entries it gives apt, derived from the machine's apt
# sources (deb822 .sources files and one-line sources.list and .list files), and only from the
# entries whose archive is Debian's: signed by the Debian archive keyring, or, without a
# Signed-By, whose Release file (as apt fetched it) says "Origin: Debian". Another vendor's
# archive is left out whatever its suite is called.

# derive_sources PIN [plain [quiet]]: deb-src lines in one-line form, each suite's release replaced
# by PIN: its updates and security suites too, or with "plain", only the release itself. Says in
# one line which entries were left out as not Debian's (unless "quiet").
derive_sources() {
    pin=$1 plain=${2:-} quiet=${3:-}
    apt_entries | debian_entries "$quiet" | awk -v pin="$pin" -v plain="$plain" '
        # An entry is "URI SUITE COMPONENTS [signed-by]"; only Debian suites are kept.
        {
            suite = $2; i = index(suite, "-")
            base = i ? substr(suite, 1, i - 1) : suite; rest = i ? substr(suite, i) : ""
            if (base !~ /^(oldoldstable|oldstable|stable|testing|unstable|sid|buster|bullseye|bookworm|trixie|forky|duke)$/) next
            if (rest != "" && (plain != "" || (rest != "-updates" && rest != "-security"))) next
            opt = ($NF ~ /^\[signed-by=/) ? $NF " " : ""
            comps = ""
            for (k = 3; k <= NF; k++) if ($k !~ /^\[/) comps = comps " " $k
            line = "deb-src " opt $1 " " pin rest comps
            if (!(line in seen)) { seen[line] = 1; print line }
        }'
}

# print_sources: the two lists, as "scripts/libraries.sh sources" shows them.
print_sources() {
    for list in "$release" "$next"; do
        if [ "$list" = "$next" ]; then
            lines=$(derive_sources "$list" plain quiet)
        else
            lines=$(derive_sources "$list" "")
        fi
        [ -n "$lines" ] || die "no Debian apt sources found in $aptEtc"
        printf '%s:\n%s\n' "$list" "$lines"
    done
}

# apt_entries: "URI SUITE COMPONENTS [signed-by=FILE]" for every enabled binary entry of the
# machine's apt sources, in apt's order of files.
apt_entries() {
    for f in "$aptEtc/sources.list" "$aptEtc"/sources.list.d/*.list "$aptEtc"/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        case "$f" in
            *.sources) deb822_entries "$f" ;;
            *) one_line_entries "$f" ;;
        esac
    done
}

# debian_entries [quiet]: the entries of standard input whose archive is Debian's.
debian_entries() {
    leftOut=""
    while read -r uri suite rest; do
        signed=$(printf '%s\n' "$rest" | sed -n 's/.*\[signed-by=\([^]]*\)\]$/\1/p')
        if debian_archive "$uri" "$suite" "$signed"; then
            printf '%s %s %s\n' "$uri" "$suite" "$rest"
        else
            leftOut="$leftOut, $uri $suite"
        fi
    done
    [ -z "$leftOut" ] || [ -n "${1:-}" ] || say "left out, not Debian's archive: ${leftOut#, }"
}

# debian_archive URI SUITE KEYRING: the entry is Debian's. With a keyring, that keyring must be
# the Debian archive keyring (a vendor's Release file may say anything under its own key);
# without one, the Release file apt holds for it must say "Origin: Debian".
debian_archive() {
    if [ -n "$3" ]; then
        for official in /usr/share/keyrings/debian-archive-*.gpg; do
            [ -f "$official" ] && cmp -s -- "$3" "$official" && return 0
        done
        return 1
    fi
    lists=${aptLists:-$(default_lists)}
    [ -n "$lists" ] || return 1
    name=$(list_file_name "$1")_dists_$(printf '%s' "$2" | tr / _)
    for releaseFile in "$lists/${name}_InRelease" "$lists/${name}_Release"; do
        [ -f "$releaseFile" ] || continue
        [ "$(sed -n "s/^Origin: *//p" "$releaseFile" | head -n1)" = Debian ] && return 0
        return 1
    done
    return 1
}

# default_lists: apt's own lists folder, for the machine's own apt sources only.
default_lists() {
    [ "$aptEtc" = /etc/apt ] || return 0
    lists=""
    eval "$(apt-config shell lists Dir::State::Lists/d 2>/dev/null)"
    echo "${lists%/}"
}

# list_file_name URI: the start of the file names apt gives an archive's lists (its URItoFileName:
# no scheme or login, some characters quoted as %xx, slashes as underscores).
list_file_name() {
    printf '%s\n' "$1" | sed 's|^[a-z0-9+]*://||; s|^[^/@]*@||; s|/*$||' | awk '
        BEGIN { for (i = 0; i < 256; i++) code[sprintf("%c", i)] = i }
        {
            out = ""
            for (i = 1; i <= length($0); i++) {
                c = substr($0, i, 1)
                if (index("\\|{}[]<>\"^~_=!@#$%&*", c)) out = out sprintf("%%%02x", code[c])
                else if (c == "/") out = out "_"
                else out = out c
            }
            print out
        }'
}

# deb822_entries FILE: one entry per URI and suite of each enabled stanza of Types deb.
deb822_entries() {
    awk '
        function flush() {
            if (uris != "" && types ~ /(^| )deb( |$)/ && enabled != "no") {
                opt = (signed ~ /^\//) ? " [signed-by=" signed "]" : ""
                n = split(suites, s, " "); m = split(uris, u, " ")
                for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[j], s[i], comps opt
            }
            types = uris = suites = comps = signed = enabled = ""
        }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0; next }
        /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0; next }
        /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0; next }
        /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0; next }
        /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); signed = $0; next }
        /^Enabled:/ { sub(/^Enabled:[ \t]*/, ""); enabled = $0; next }
        END { flush() }
    ' "$1"
}

# one_line_entries FILE: the "deb [options] URI SUITE COMPONENTS" lines, options reduced to signed-by.
one_line_entries() {
    awk '
        /^[ \t]*deb[ \t]/ {
            sub(/^[ \t]*deb[ \t]+/, ""); signed = ""
            if ($0 ~ /^\[/) {
                opts = substr($0, 2, index($0, "]") - 2); $0 = substr($0, index($0, "]") + 1)
                n = split(opts, o, /[ \t]+/)
                for (i = 1; i <= n; i++) if (o[i] ~ /^signed-by=/) signed = " [" o[i] "]"
            }
            sub(/#.*/, "")
            if (NF >= 3) print $0 signed
        }' "$1"
}
