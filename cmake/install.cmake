# Install rules and packages for Linux: the game, its launcher (the vantrosk on PATH), the desktop entry, the
# icons, AppStream metainfo, the manual page and the licences in the GNU install folders; CPack
# makes a .deb of that tree (scripts/package.sh), and the files of the portable tree are written
# here too (cmake/portable_tree.cmake).
if(WIN32)
    return()
endif()
include(GNUInstallDirs)
# Folders made by the install get the same modes whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(VANTROSK_APP_ID "com.kelvatune.vantrosk")
set(VANTROSK_HOMEPAGE "https://kelvatune.example/vantrosk" CACHE STRING
    "Home page named in the AppStream metainfo and the package")
set(VANTROSK_SCREENSHOT_URL "${VANTROSK_HOMEPAGE}/screenshot.png" CACHE STRING
    "Where software centres fetch the screenshot (docs/screenshot.png)")
set(vantroskPackaging "${PROJECT_SOURCE_DIR}/packaging")
set(vantroskGen "${PROJECT_BINARY_DIR}/packaging")
set(vantroskDocDir "${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrosk")

# What the packages say of the machine they are for: Debian's architecture name and the read-me's.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(VANTROSK_DEB_ARCH arm64)
    set(VANTROSK_ARCH_TITLE "64-bit ARM")
    set(VANTROSK_ARCH_MACHINE "a 64-bit ARM machine (Raspberry Pi 4 or 5 with 64-bit Raspberry Pi OS, other
arm64 boards and laptops, Apple machines with Asahi Linux)")
else()
    set(VANTROSK_DEB_ARCH amd64)
    set(VANTROSK_ARCH_TITLE "x86-64")
    set(VANTROSK_ARCH_MACHINE "a 64-bit PC")
endif()
string(LENGTH "Vantrosk ${PROJECT_VERSION} for Linux (${VANTROSK_ARCH_TITLE})" vantroskTitleLength)
string(REPEAT "=" ${vantroskTitleLength} VANTROSK_README_UNDERLINE)

configure_file("${vantroskPackaging}/${VANTROSK_APP_ID}.metainfo.xml.in"
               "${vantroskGen}/${VANTROSK_APP_ID}.metainfo.xml" @ONLY)

# Manual pages and the changelog ship compressed; -n leaves out the name and time, so the
# bytes never change.
find_program(VANTROSK_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${vantroskGen}/vantrosk.6.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${vantroskPackaging}/vantrosk.6" "${vantroskGen}/vantrosk.6"
    COMMAND "${VANTROSK_GZIP}" -9nf "${vantroskGen}/vantrosk.6"
    DEPENDS "${vantroskPackaging}/vantrosk.6"
    VERBATIM)
# The changelog goes in Debian's format, which every distribution's tools read.
set(VANTROSK_MAINTAINER "Kelvatune <vantrosk@kelvatune.example>")
add_custom_command(OUTPUT "${vantroskGen}/changelog.gz"
    COMMAND "${CMAKE_COMMAND}" "-DIN=${PROJECT_SOURCE_DIR}/CHANGELOG.md" "-DOUT=${vantroskGen}/changelog"
            -DPACKAGE=vantrosk "-DMAINTAINER=${VANTROSK_MAINTAINER}" "-DVERSION=${PROJECT_VERSION}"
            -P "${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake"
    COMMAND "${VANTROSK_GZIP}" -9nf "${vantroskGen}/changelog"
    DEPENDS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake"
    VERBATIM)
add_custom_target(vantrosk_docs ALL DEPENDS "${vantroskGen}/vantrosk.6.gz" "${vantroskGen}/changelog.gz")

# The portable tree's files (cmake/portable_tree.cmake, which also writes its launcher for the
# game it packs): a desktop entry whose Exec install-desktop-entry.sh fills in, and the read-me.
set(vantroskPortable "${vantroskGen}/portable")
set(VANTROSK_DESKTOP_EXEC "vantrosk-launcher")
configure_file("${vantroskPackaging}/${VANTROSK_APP_ID}.desktop.in" "${vantroskPortable}/${VANTROSK_APP_ID}.desktop" @ONLY)
configure_file("${vantroskPackaging}/linux/README.txt.in" "${vantroskPortable}/README.txt" @ONLY)

# vantrosk on PATH is the launcher, so that typed in a terminal the game keeps its files in the
# player's state folder as from the menu; the game itself lives in the package's private folder.
# The desktop entry runs the launcher by its full path, and the launcher finds the game relative to
# its own real location; both are written when installing, for the prefix of that install.
install(TARGETS vantrosk RUNTIME DESTINATION "${CMAKE_INSTALL_LIBEXECDIR}/vantrosk")
install(CODE "
    set(VANTROSK_IN \"${vantroskPackaging}\")
    set(VANTROSK_OUT \"${vantroskGen}/installed\")
    set(VANTROSK_APP_ID \"${VANTROSK_APP_ID}\")
    set(VANTROSK_GAME_NAME \"$<TARGET_FILE_NAME:vantrosk>\")
    set(VANTROSK_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(VANTROSK_LIBEXECDIR \"${CMAKE_INSTALL_LIBEXECDIR}\")
    set(VANTROSK_DATAROOTDIR \"${CMAKE_INSTALL_DATAROOTDIR}\")
    set(VANTROSK_STRIP \"${CMAKE_STRIP}\")
    set(VANTROSK_OBJDUMP \"${CMAKE_OBJDUMP}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/install_prefixed.cmake\")")
install(FILES "${vantroskGen}/${VANTROSK_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
foreach(size 16 32 48 64 128 256)
    install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/vantrosk-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${VANTROSK_APP_ID}.png")
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/vantrosk.svg"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps" RENAME "${VANTROSK_APP_ID}.svg")
install(FILES "${vantroskGen}/vantrosk.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
# The copyright file holds the full text of every licence that covers what is installed (the code,
# the art and the font the game embeds); no other licence file is needed beside it.
install(FILES "${vantroskPackaging}/copyright" "${vantroskGen}/changelog.gz" DESTINATION "${vantroskDocDir}")
# The self-contained game carries SFML, FreeType, FLAC, Ogg, Vorbis, cJSON and libstdc++ inside:
# their Debian copyright files, which hold the full licence texts, go beside the game's.
if(VANTROSK_OWN_LIBRARIES)
    foreach(library sfml freetype flac ogg vorbis cjson libstdc++)
        install(FILES "${VANTROSK_LIBRARY_LICENCES}/${library}/copyright" DESTINATION "${vantroskDocDir}/libraries"
                RENAME "${library}.copyright")
    endforeach()
endif()

set(CPACK_PACKAGE_NAME "vantrosk")
set(CPACK_PACKAGE_VENDOR "Kelvatune")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game of a drunk punk against the sober tide")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VANTROSK_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# The .tar.gz for players is the portable tree (scripts/package.sh), not this installed tree.
set(CPACK_GENERATOR "DEB")
# The package holds the tree exactly as cmake --install lays it out under the prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
# CPack installs with DESTDIR under the real prefix, so the files written at install time name
# /usr and not CPack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${VANTROSK_DEB_ARCH}")
if(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps cannot see the libraries of another architecture: the caller names the
    # dependencies (scripts/package.sh takes the native package's, found on the same Debian 12
    # libraries).
    set(VANTROSK_DEB_DEPENDS "" CACHE STRING "Depends of the cross-built .deb")
    if(VANTROSK_DEB_DEPENDS STREQUAL "")
        message(FATAL_ERROR "A cross-built .deb needs its dependencies: give -DVANTROSK_DEB_DEPENDS=...")
    endif()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VANTROSK_DEB_DEPENDS}")
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTROSK_MAINTAINER}")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A single-player 2D arcade game. A drunk punk walks a play field that wraps
at its edges. Throw bottles and drop cans at the creatures that close in
from all sides, in waves that keep growing, and walk over bottles, cans and
six-packs to refill your ammunition and stay drunk. The more drunk you are,
the faster you walk; when the Drunk-o-meter reaches 0 you sober up.")
include(CPack)
