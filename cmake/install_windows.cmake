# Install rules and the zip for Windows: the game, OpenAL32.dll beside it, a read-me and the
# licence of the game and of every library inside, in one flat folder; CPack makes the zip of it
# and scripts/package-windows.sh the installer (packaging/windows/vantrosk.nsi) from the same tree.
if(NOT WIN32)
    return()
endif()
set(vantroskWindows "${PROJECT_SOURCE_DIR}/packaging/windows")

install(TARGETS vantrosk RUNTIME DESTINATION .)
install(PROGRAMS "${VANTROSK_OPENAL_DLL}" DESTINATION .)
configure_file("${vantroskWindows}/README.txt.in" "${PROJECT_BINARY_DIR}/packaging/README.txt" @ONLY NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/packaging/README.txt" DESTINATION .)

# The game's own licences, then each library's as scripts/libraries.sh windows keeps them.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION licenses RENAME LICENSE.txt)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION licenses RENAME copyright.txt)
install(FILES "${PROJECT_SOURCE_DIR}/resources/LICENSE-DejaVu.txt" "${PROJECT_SOURCE_DIR}/resources/LICENSE-BebasNeue.txt"
        DESTINATION licenses)
set(vantroskLibraryLicences "${VANTROSK_WINDOWS_DEPS}/share/licenses")
foreach(library sfml freetype flac ogg vorbis cjson zlib openal-soft)
    if(NOT IS_DIRECTORY "${vantroskLibraryLicences}/${library}")
        message(FATAL_ERROR "No licence of ${library} in ${vantroskLibraryLicences} (scripts/libraries.sh windows keeps them)")
    endif()
    install(DIRECTORY "${vantroskLibraryLicences}/${library}" DESTINATION licenses)
endforeach()

set(CPACK_PACKAGE_NAME "vantrosk")
set(CPACK_PACKAGE_VENDOR "Kelvatune")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "vantrosk-${PROJECT_VERSION}-win64")
set(CPACK_GENERATOR "ZIP")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
