# vantrosk_embed_resources(<target> <script> [SKIP_IDS id...])
# Reads a resource script ("id type \"file\"" lines, files relative to the script) and makes a
# static library <target> holding the embedded bytes (assembler .incbin) and the lookup table.
# Runs at configure time; CMake re-runs when the script changes and the assembler re-runs when
# an asset file changes.
#
# vantrosk_read_resource_script(<script> <out-list>)
# The reading alone (also usable with cmake -P): every asset line as "id|type|file". The script is
# also the Windows resource script, so the Windows-only statements are skipped by name: the
# manifest (type 24), ICON, VERSIONINFO with its BEGIN/END block, #include and #define, comments
# and blank lines. Any other line stops the build with its line number, so a typo in an asset
# line cannot drop the asset without a word.

function(vantrosk_write_if_changed path content)
    set(old "")
    if(EXISTS "${path}")
        file(READ "${path}" old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE "${path}" "${content}")
    endif()
endfunction()

function(vantrosk_read_resource_script rc out)
    get_filename_component(rcDir "${rc}" DIRECTORY)
    file(READ "${rc}" rest)
    set(entries "")
    set(seen "")        # "id|TYPE" of every asset line so far
    set(lineNo 0)
    set(blockStart 0)   # line of the open VERSIONINFO statement, 0 outside one
    set(depth 0)        # BEGIN/END nesting inside that block
    set(comment "[ \t]*(//.*)?$")
    # One line at a time by position, so that no character of a line acts as a list separator.
    while(NOT rest STREQUAL "")
        string(FIND "${rest}" "\n" end)
        if(end EQUAL -1)
            set(line "${rest}")
            set(rest "")
        else()
            string(SUBSTRING "${rest}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${rest}" ${end} -1 rest)
        endif()
        math(EXPR lineNo "${lineNo} + 1")
        string(REGEX REPLACE "\r$" "" line "${line}")
        string(TOUPPER "${line}" upper)

        if(blockStart GREATER 0)
            # Inside VERSIONINFO only the nesting matters: BEGIN or { and END or } alone on a line,
            # in any letter case like every keyword of the resource compiler.
            if(upper MATCHES "^[ \t]*(BEGIN|{)${comment}")
                math(EXPR depth "${depth} + 1")
            elseif(upper MATCHES "^[ \t]*(END|})${comment}")
                math(EXPR depth "${depth} - 1")
                if(depth EQUAL 0)
                    set(blockStart 0)
                elseif(depth LESS 0)
                    message(FATAL_ERROR "${rc}:${lineNo}: END without BEGIN: ${line}")
                endif()
            endif()
        elseif(line MATCHES "^${comment}")
            # blank line or comment
        elseif(upper MATCHES "^[ \t]*#[ \t]*(INCLUDE|DEFINE)[ \t]")
            # Windows headers and names for the resource compiler
        elseif(upper MATCHES "^[ \t]*[0-9]+[ \t]+24[ \t]+\"[^\"]+\"${comment}")
            # the application manifest, read by Windows only
        elseif(upper MATCHES "^[ \t]*[A-Z0-9_]+[ \t]+ICON[ \t]+\"[^\"]+\"${comment}")
            # the program icon
        elseif(upper MATCHES "^[ \t]*[A-Z0-9_]+[ \t]+VERSIONINFO${comment}")
            set(blockStart ${lineNo})
            set(depth 0)
        elseif(line MATCHES "^[ \t]*([0-9]+)[ \t]+([A-Za-z0-9_]+)[ \t]+\"([^\"]+)\"${comment}")
            set(id "${CMAKE_MATCH_1}")
            set(type "${CMAKE_MATCH_2}")
            set(file "${rcDir}/${CMAKE_MATCH_3}")
            string(TOUPPER "${id}|${type}" key)
            if(key IN_LIST seen)
                message(FATAL_ERROR "${rc}:${lineNo}: resource ${id} ${type} listed twice: ${line}")
            endif()
            list(APPEND seen "${key}")
            if(NOT EXISTS "${file}")
                message(FATAL_ERROR "resource ${id}: file not found: ${file}")
            endif()
            list(APPEND entries "${id}|${type}|${file}")
        else()
            message(FATAL_ERROR "${rc}:${lineNo}: cannot read this line of the resource script: ${line}")
        endif()
    endwhile()
    if(blockStart GREATER 0)
        message(FATAL_ERROR "${rc}:${blockStart}: VERSIONINFO block has no closing END")
    endif()
    set(${out} "${entries}" PARENT_SCOPE)
endfunction()

function(vantrosk_embed_resources target rc)
    cmake_parse_arguments(ARG "" "" "SKIP_IDS" ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${rc}")
    vantrosk_read_resource_script("${rc}" resources)

    set(asm ".section .rodata\n")
    set(decls "")
    set(rows "")
    set(files "")
    set(index 0)
    foreach(resource IN LISTS resources)
        string(REPLACE "|" ";" fields "${resource}")
        list(GET fields 0 id)
        list(GET fields 1 type)
        list(GET fields 2 file)
        if(id IN_LIST ARG_SKIP_IDS)
            continue()
        endif()
        list(APPEND files "${file}")
        set(sym "${target}_res_${index}")
        # The size is an assemble-time difference, so neither symbol needs a relocation.
        string(APPEND asm ".balign 16\n.global ${sym}\n${sym}:\n.incbin \"${file}\"\n${sym}_end:\n"
                          ".balign 8\n.global ${sym}_size\n${sym}_size:\n.quad ${sym}_end - ${sym}\n")
        string(APPEND decls "extern \"C\" const unsigned char ${sym}[];\n"
                            "extern \"C\" const unsigned long ${sym}_size;\n")
        if(type MATCHES "^[0-9]+$")
            set(typeInit "{nullptr, ${type}}")
        else()
            set(typeInit "{\"${type}\", 0}")
        endif()
        string(APPEND rows "    {${id}, ${typeInit}, ${sym}, ${sym}_size},\n")
        math(EXPR index "${index} + 1")
    endforeach()
    string(APPEND asm ".section .note.GNU-stack,\"\",@progbits\n")

    set(cpp "// Generated from ${rc}; do not edit.\n#include \"assets/embedded_resource.h\"\n\n${decls}\n"
            "static const EmbeddedResource entries[] = {\n${rows}};\n\n"
            "extern const ResourceTable gameResources = {entries, ${index}};\n")

    set(outDir "${CMAKE_CURRENT_BINARY_DIR}/${target}")
    file(MAKE_DIRECTORY "${outDir}")
    vantrosk_write_if_changed("${outDir}/resources.S" "${asm}")
    vantrosk_write_if_changed("${outDir}/resources.cpp" "${cpp}")
    set_source_files_properties("${outDir}/resources.S" PROPERTIES OBJECT_DEPENDS "${files}")

    add_library(${target} STATIC "${outDir}/resources.S" "${outDir}/resources.cpp")
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
endfunction()
