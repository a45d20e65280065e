# Writes CHANGELOG.md in Debian's changelog format, the form packages keep in
# share/doc/<package>/changelog.gz. Run with cmake -P and the variables
# IN (CHANGELOG.md), OUT, PACKAGE, MAINTAINER and VERSION (the project's). Reads
# "## <version> (<yyyy-mm-dd>)" headings and "- " items (with indented continuation lines); other
# lines are left out. The newest entry should be VERSION: a package whose changelog names another
# release than the package itself misleads apt's and dpkg's users, so the build says so.
file(STRINGS "${IN}" lines)
set(out "")
set(version "")
set(item "")

function(vantrosk_close_item)
    if(NOT item STREQUAL "")
        string(APPEND out "  * ${item}\n")
        set(item "" PARENT_SCOPE)
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

function(vantrosk_close_version)
    vantrosk_close_item()
    if(NOT version STREQUAL "")
        # Debian wants the RFC 2822 date; the day of the week comes from date(1).
        execute_process(COMMAND date -u -R -d "${day} 12:00:00" OUTPUT_VARIABLE stamp
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(APPEND out "\n -- ${MAINTAINER}  ${stamp}\n\n")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(item "" PARENT_SCOPE)
endfunction()

set(newest "")
foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9-]+)\\)")
        vantrosk_close_version()
        set(version "${CMAKE_MATCH_1}")
        if(newest STREQUAL "")
            set(newest "${version}")
        endif()
        set(day "${CMAKE_MATCH_2}")
        string(APPEND out "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    elseif(NOT version STREQUAL "" AND line MATCHES "^- (.*)")
        vantrosk_close_item()
        set(item "${CMAKE_MATCH_1}")
    elseif(NOT item STREQUAL "" AND line MATCHES "^  +(.*)")
        string(APPEND item "\n    ${CMAKE_MATCH_1}")
    endif()
endforeach()
vantrosk_close_version()
if(DEFINED VERSION AND NOT newest STREQUAL VERSION)
    message(WARNING "${IN}: the newest entry is '${newest}', not this release ${VERSION}; add its entry")
endif()
file(WRITE "${OUT}" "${out}")
