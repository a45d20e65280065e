# Lays out the portable Linux game, the tree of vantrosk-<version>-linux-x86_64.tar.gz: the game
# with lib/libopenal.so.1, the launcher (the installed one's code, finding the game beside it),
# the desktop entry and its installer, the icons, the read-me and the licences. Run with cmake -P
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
foreach(program vantrosk-launcher)
    file(COPY_FILE "${gen}/${program}" "${OUT}/${program}")
    file(CHMOD "${OUT}/${program}" PERMISSIONS ${exe})
endforeach()
file(COPY_FILE "${SOURCE_DIR}/packaging/linux/install-desktop-entry.sh" "${OUT}/install-desktop-entry.sh")
file(CHMOD "${OUT}/install-desktop-entry.sh" PERMISSIONS ${exe})
foreach(pair "${gen}/${appId}.desktop|${appId}.desktop" "${gen}/README.txt|README.txt"
        "${SOURCE_DIR}/resources/icons/vantrosk-256.png|${appId}.png"
        "${SOURCE_DIR}/resources/icons/vantrosk.svg|${appId}.svg"
        "${SOURCE_DIR}/LICENSE|licenses/LICENSE" "${SOURCE_DIR}/packaging/copyright|licenses/copyright")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(COPY_FILE "${from}" "${OUT}/${to}")
    file(CHMOD "${OUT}/${to}" PERMISSIONS ${plain})
endforeach()
# Every library inside: the static ones in the game, libstdc++ in both, OpenAL Soft beside.
foreach(library sfml freetype flac ogg vorbis cjson libstdc++ openal-soft)
    if(NOT IS_DIRECTORY "${LICENCES}/${library}")
        message(FATAL_ERROR "No licence of ${library} in ${LICENCES} (scripts/libraries.sh linux keeps them)")
    endif()
    file(COPY "${LICENCES}/${library}" DESTINATION "${OUT}/licenses"
         FILE_PERMISSIONS ${plain} DIRECTORY_PERMISSIONS ${exe})
endforeach()
