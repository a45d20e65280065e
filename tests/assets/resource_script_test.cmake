# The resource-script reader of the embedding step (tools/embed_resources.cmake), run with cmake -P.
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch folder> -P resource_script_test.cmake
# reads the fixture script with the Windows-only statements and a table of broken scripts, each in
# its own cmake process; with -DRC=<script> it only prints what the reader makes of that script.
cmake_minimum_required(VERSION 3.25)

if(DEFINED RC)
    include("${SOURCE_DIR}/tools/embed_resources.cmake")
    vantrosk_read_resource_script("${RC}" entries)
    get_filename_component(rcDir "${RC}" DIRECTORY)
    foreach(entry IN LISTS entries)
        string(REPLACE "${rcDir}/" "" entry "${entry}")
        message("entry ${entry}")
    endforeach()
    return()
endif()

# Runs the reader on <rc>; sets ok and err (its messages, the entries included) in the caller.
function(read_script rc)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -DRC=${rc} -P "${CMAKE_CURRENT_LIST_FILE}"
                    RESULT_VARIABLE result ERROR_VARIABLE err)
    if(result EQUAL 0)
        set(ok TRUE PARENT_SCOPE)
    else()
        set(ok FALSE PARENT_SCOPE)
    endif()
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail text)
    message(SEND_ERROR "${text}")
endfunction()

# The good script: exactly its three asset lines, in order; the manifest, icons, VERSIONINFO block,
# comments and preprocessor lines give no entry and no error.
read_script("${SOURCE_DIR}/tests/fixtures/resource_script.rc")
string(REGEX MATCHALL "entry [^\n]*" got "${err}")
set(want "entry 5|10|atlas_meta_first.json" "entry 6|WAVE|data_before_fmt.wav" "entry 7|10|tool_font.fnt")
if(NOT ok OR NOT got STREQUAL want)
    fail("good script: want '${want}', got '${got}'\n${err}")
endif()

# Broken scripts: a comment, a blank line, then the case's lines. Each must stop the reader with
# the message given (CMake may wrap long messages, so the check is on a short fragment).
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/present.bin" "bytes")
set(cases
    "unquoted_file|102 PNG present.bin|:3: cannot read this line"
    "open_quote|102 PNG \"present.bin|:3: cannot read this line"
    "letter_in_id|1O2 PNG \"present.bin\"|:3: cannot read this line"
    "text_after_file|102 PNG \"present.bin\" x|:3: cannot read this line"
    "id_and_type_run_together|102PNG \"present.bin\"|:3: cannot read this line"
    "unknown_statement|STRINGTABLE|:3: cannot read this line"
    "conditional|#if 0|:3: cannot read this line"
    "block_not_closed|1 VERSIONINFO\nBEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n  END|:3: VERSIONINFO block has no closing END"
    "end_without_begin|1 VERSIONINFO\nBEGIN\nEND\nEND|:6: cannot read this line"
    "listed_twice|102 PNG \"present.bin\"\n102 png \"present.bin\"|:4: resource 102 png listed twice"
    "missing_file|102 PNG \"absent.bin\"|resource 102: file not found")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 lines)
    list(GET fields 2 expect)
    set(rc "${WORK_DIR}/${name}.rc")
    file(WRITE "${rc}" "// broken script\n\n${lines}\n")
    read_script("${rc}")
    string(REGEX REPLACE "[ \t]*\n[ \t]*" " " flat "${err}")
    string(FIND "${flat}" "${expect}" at)
    if(ok OR at EQUAL -1)
        fail("${name}: want an error with '${expect}', got:\n${err}")
    endif()
endforeach()
