# Runs at install time (included by cmake_install.cmake): writes and installs the files that name
# install folders, the launcher (BINDIR/vantrosk) and the desktop entry, for the prefix of this
# install (cmake --install --prefix, CPack), so they agree with where the files really go.
# Expects VANTROSK_IN (the packaging folder), VANTROSK_OUT (where to write), VANTROSK_APP_ID,
# VANTROSK_GAME_NAME, VANTROSK_STRIP, VANTROSK_OBJDUMP and the install folders VANTROSK_BINDIR,
# VANTROSK_LIBEXECDIR and VANTROSK_DATAROOTDIR as configured (relative to the prefix or absolute).
# Run after the game is installed (in LIBEXECDIR/vantrosk): the launcher gets the glibc floor of
# that game, and a stripped game loses its .comment section.

# vantrosk_full_dir(OUT DIR): where DIR lands under this install's prefix.
function(vantrosk_full_dir out dir)
    if(NOT IS_ABSOLUTE "${dir}")
        set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
    endif()
    # A relative --prefix counts from the folder the install runs in, as for the other files.
    get_filename_component(dir "${dir}" ABSOLUTE)
    string(REGEX REPLACE "/+" "/" dir "${dir}")
    string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# vantrosk_desktop_exec(OUT PATH): PATH as the one argument of a desktop entry's Exec key. It is
# quoted when it holds a reserved character (a space, for one), with ", `, $ and \ escaped
# inside the quotes, and run through /bin/sh when it holds a %; then, as in any string value,
# each \ is written twice, and % as %%.
function(vantrosk_desktop_exec out path)
    if(path MATCHES "[][ \t\n\"'\\\\><~|&;$*?#()`=]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" path "${path}")
        set(path "\"${path}\"")
    endif()
    # GLib looks for the program before it turns %% back into %: such a launcher runs through sh.
    if(path MATCHES "%")
        set(path "/bin/sh ${path}")
    endif()
    string(REPLACE "\\" "\\\\" path "${path}")
    string(REPLACE "%" "%%" path "${path}")
    string(REPLACE "\n" "\\n" path "${path}")
    string(REPLACE "\t" "\\t" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

vantrosk_full_dir(vantroskLauncherDir "${VANTROSK_BINDIR}")
vantrosk_full_dir(vantroskGameDir "${VANTROSK_LIBEXECDIR}/vantrosk")
vantrosk_full_dir(vantroskApplications "${VANTROSK_DATAROOTDIR}/applications")
file(RELATIVE_PATH VANTROSK_LAUNCHER_TO_GAME_DIR "${vantroskLauncherDir}" "${vantroskGameDir}")
if(VANTROSK_LAUNCHER_TO_GAME_DIR STREQUAL "")
    set(VANTROSK_LAUNCHER_TO_GAME_DIR ".")
endif()
vantrosk_desktop_exec(VANTROSK_DESKTOP_EXEC "${vantroskLauncherDir}/vantrosk")
include("${CMAKE_CURRENT_LIST_DIR}/glibc_floor.cmake")
vantrosk_glibc_floor(VANTROSK_GLIBC_FLOOR "${VANTROSK_OBJDUMP}" "$ENV{DESTDIR}${vantroskGameDir}/${VANTROSK_GAME_NAME}")

# Each install writes them in a folder of its own, named after its destination, and removes it
# afterwards: installs of one build side by side (the install tests run in parallel) would
# otherwise write the same files at once.
string(SHA256 vantroskOut "$ENV{DESTDIR}|${vantroskLauncherDir}|${vantroskApplications}")
string(SUBSTRING "${vantroskOut}" 0 16 vantroskOut)
set(vantroskOut "${VANTROSK_OUT}/${vantroskOut}")
configure_file("${VANTROSK_IN}/vantrosk-launcher.in" "${vantroskOut}/vantrosk-launcher" @ONLY)
configure_file("${VANTROSK_IN}/${VANTROSK_APP_ID}.desktop.in" "${vantroskOut}/${VANTROSK_APP_ID}.desktop" @ONLY)
file(INSTALL DESTINATION "${vantroskLauncherDir}" TYPE PROGRAM FILES "${vantroskOut}/vantrosk-launcher" RENAME vantrosk)
file(INSTALL DESTINATION "${vantroskApplications}" TYPE FILE FILES "${vantroskOut}/${VANTROSK_APP_ID}.desktop")
file(REMOVE_RECURSE "${vantroskOut}")

# A stripped game also loses the compilers' version notes (.comment), which it does not need.
if(CMAKE_INSTALL_DO_STRIP AND VANTROSK_STRIP)
    execute_process(COMMAND "${VANTROSK_STRIP}" --remove-section=.comment "$ENV{DESTDIR}${vantroskGameDir}/${VANTROSK_GAME_NAME}"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
