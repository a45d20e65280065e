# vantrosk_embed_resources(<target> <script> [SKIP_IDS id...])
# Reads a resource script ("id type \"file\"" lines, files relative to the script) and makes a
# static library <target> holding the embedded bytes (assembler .incbin) and the lookup table.
# Runs at configure time; CMake re-runs when the script changes and the assembler re-runs when
# an asset file changes.
# Writes only on change, so that an unchanged table does not trigger rebuilds.
function(vantrosk_write_if_changed path content)
    set(old "")
    if(EXISTS "${path}")
        file(READ "${path}" old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE "${path}" "${content}")
    endif()
endfunction()

function(vantrosk_embed_resources target rc)
    cmake_parse_arguments(ARG "" "" "SKIP_IDS" ${ARGN})
    get_filename_component(rcDir "${rc}" DIRECTORY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${rc}")
    file(STRINGS "${rc}" lines)

    set(asm ".section .rodata\n")
    set(decls "")
    set(rows "")
    set(files "")
    set(index 0)
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*([0-9]+)[ \t]+([A-Za-z0-9_]+)[ \t]+\"([^\"]+)\"")
            continue()
        endif()
        set(id "${CMAKE_MATCH_1}")
        set(type "${CMAKE_MATCH_2}")
        set(file "${rcDir}/${CMAKE_MATCH_3}")
        if(id IN_LIST ARG_SKIP_IDS)
            continue()
        endif()
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "resource ${id}: file not found: ${file}")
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
