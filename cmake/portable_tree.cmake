# Lays out the portable Linux game, the tree of vantrosk-<version>-linux-x86_64.tar.gz: the game
# with lib/libopenal.so.1, the launcher (the installed one's code, finding the game beside it and
# knowing their glibc floor), the desktop entry and its installer, the icons, the read-me and the
# licences. Run with cmake -P
# and SOURCE_DIR, BUILD_DIR (a configured build: the files written for the tree), GAME (the game
# binary to ship), OPENAL (libopenal.so.1), LICENCES (the library prefix's share/licenses) and
# OUT (the top folder, made anew).
foreach(var SOURCE_DIR BUILD_DIR GAME OPENAL LICENCES OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "portable_tree.cmake: ${var} is not set")
    endif()
endforeach()
set(appId com.kelvatune.vantrosk)
set(gen "${BUILD_DIR}/packaging/portable")
set(exe OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(plain OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/lib" "${OUT}/licenses")
file(COPY_FILE "${GAME}" "${OUT}/vantrosk")
file(CHMOD "${OUT}/vantrosk" PERMISSIONS ${exe})
# The library under its soname, whether OPENAL names it or the file it links to.
file(REAL_PATH "${OPENAL}" openalFile)
file(COPY_FILE "${openalFile}" "${OUT}/lib/libopenal.so.1")
file(CHMOD "${OUT}/lib/libopenal.so.1" PERMISSIONS ${plain})
# The launcher finds the game beside it and refuses a C library older than this game or its
# libopenal.so.1 needs.
include("${CMAKE_CURRENT_LIST_DIR}/glibc_floor.cmake")
find_program(objdump objdump REQUIRED)
vantrosk_glibc_floor(VANTROSK_GLIBC_FLOOR "${objdump}" "${OUT}/vantrosk" "${OUT}/lib/libopenal.so.1")
set(VANTROSK_LAUNCHER_TO_GAME_DIR ".")
set(VANTROSK_GAME_NAME "vantrosk")
configure_file("${SOURCE_DIR}/packaging/vantrosk-launcher.in" "${OUT}/vantrosk-launcher" @ONLY)
file(CHMOD "${OUT}/vantrosk-launcher" PERMISSIONS ${exe})
# Each file as FROM|TO|PERMISSIONS (exe or plain).
foreach(entry "${SOURCE_DIR}/packaging/linux/install-desktop-entry.sh|install-desktop-entry.sh|exe"
        "${gen}/${appId}.desktop|${appId}.desktop|plain" "${gen}/README.txt|README.txt|plain"
        "${SOURCE_DIR}/resources/icons/vantrosk-256.png|${appId}.png|plain"
        "${SOURCE_DIR}/resources/icons/vantrosk.svg|${appId}.svg|plain"
        "${SOURCE_DIR}/LICENSE|licenses/LICENSE|plain" "${SOURCE_DIR}/packaging/copyright|licenses/copyright|plain")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 from)
    list(GET entry 1 to)
    list(GET entry 2 mode)
    file(COPY_FILE "${from}" "${OUT}/${to}")
    file(CHMOD "${OUT}/${to}" PERMISSIONS ${${mode}})
endforeach()
# Every library inside: the static ones in the game, libstdc++ in both, OpenAL Soft beside.
foreach(library sfml freetype flac ogg vorbis cjson libstdc++ openal-soft)
    if(NOT IS_DIRECTORY "${LICENCES}/${library}")
        message(FATAL_ERROR "No licence of ${library} in ${LICENCES} (scripts/libraries.sh linux keeps them)")
    endif()
    file(COPY "${LICENCES}/${library}" DESTINATION "${OUT}/licenses"
         FILE_PERMISSIONS ${plain} DIRECTORY_PERMISSIONS ${exe})
endforeach()
