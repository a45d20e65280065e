# vantrosk_glibc_floor(OUT OBJDUMP FILE...): the newest GNU C library version (GLIBC_x.y symbol
# version) that any FILE needs, as its dynamic symbol table (objdump -T) names it: the oldest
# C library the loader accepts for them. The launcher refuses older ones in a player's words.
function(vantrosk_glibc_floor out objdump)
    set(floor "2.2.5")  # the first x86-64 version: what a file without versioned symbols needs
    foreach(file IN LISTS ARGN)
        execute_process(COMMAND "${objdump}" -T "${file}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL "GLIBC_[0-9][0-9.]*[0-9]" versions "${symbols}")
        foreach(version IN LISTS versions)
            string(REPLACE "GLIBC_" "" version "${version}")
            if(version VERSION_GREATER floor)
                set(floor "${version}")
            endif()
        endforeach()
    endforeach()
    set(${out} "${floor}" PARENT_SCOPE)
endfunction()
