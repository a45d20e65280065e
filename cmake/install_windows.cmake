# Install rules and the zip for Windows: the game, OpenAL32.dll beside it, a read-me and the
# licence of the game and of every library inside, every text with CR LF line ends, in one
# folder; CPack makes the zip of it and scripts/package-windows.sh the installer (packaging/windows/vantrosk.nsi) from the same tree.
if(NOT WIN32)
    return()
endif()
set(vantroskWindows "${PROJECT_SOURCE_DIR}/packaging/windows")

install(TARGETS vantrosk RUNTIME DESTINATION .)
install(PROGRAMS "${VANTROSK_OPENAL_DLL}" DESTINATION .)
configure_file("${vantroskWindows}/README.txt.in" "${PROJECT_BINARY_DIR}/packaging/README.txt" @ONLY NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/packaging/README.txt" DESTINATION .)

# vantrosk_install_text(FILE DESTINATION [NAME]): installs a text file with CR LF line ends, as
# Windows' editors expect; the copy is written at configure time into the build folder.
function(vantrosk_install_text file destination)
    get_filename_component(name "${file}" NAME)
    if(ARGC GREATER 2)
        set(name "${ARGV2}")
    endif()
    file(READ "${file}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    set(copy "${PROJECT_BINARY_DIR}/packaging/text/${destination}/${name}")
    file(WRITE "${copy}" "${text}")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    install(FILES "${copy}" DESTINATION "${destination}")
endfunction()

# The licence of what is installed, then the Debian copyright file and the fonts' licences, then
# each library's as scripts/libraries.sh windows keeps them.
vantrosk_install_text("${vantroskWindows}/LICENSE.txt" licenses)
vantrosk_install_text("${PROJECT_SOURCE_DIR}/packaging/copyright" licenses copyright.txt)
vantrosk_install_text("${PROJECT_SOURCE_DIR}/resources/LICENSE-DejaVu.txt" licenses)
vantrosk_install_text("${PROJECT_SOURCE_DIR}/resources/LICENSE-BebasNeue.txt" licenses)
set(vantroskLibraryLicences "${VANTROSK_WINDOWS_DEPS}/share/licenses")
foreach(library sfml freetype flac ogg vorbis cjson zlib openal-soft)
    if(NOT IS_DIRECTORY "${vantroskLibraryLicences}/${library}")
        message(FATAL_ERROR "No licence of ${library} in ${vantroskLibraryLicences} (scripts/libraries.sh windows keeps them)")
    endif()
    file(GLOB_RECURSE libraryFiles RELATIVE "${vantroskLibraryLicences}/${library}" "${vantroskLibraryLicences}/${library}/*")
    list(SORT libraryFiles)
    foreach(relative IN LISTS libraryFiles)
        get_filename_component(folder "licenses/${library}/${relative}" DIRECTORY)
        vantrosk_install_text("${vantroskLibraryLicences}/${library}/${relative}" "${folder}")
    endforeach()
endforeach()

set(CPACK_PACKAGE_NAME "vantrosk")
set(CPACK_PACKAGE_VENDOR "Kelvatune")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "vantrosk-${PROJECT_VERSION}-win64")
set(CPACK_GENERATOR "ZIP")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
