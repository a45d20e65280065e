# The self-contained Linux game (VANTROSK_OWN_LIBRARIES): SFML, FreeType, FLAC, Ogg, Vorbis and
# cJSON static from the prefix of scripts/libraries.sh linux, OpenAL Soft as its libopenal.so.1;
# glibc, libGL, libX11, libXrandr, libudev, zlib and libgcc_s from the system. Runs the library
# script when VANTROSK_LIBRARIES names no prefix. A cross build for 64-bit ARM
# (cmake/aarch64-linux-gnu.cmake) takes the libraries of scripts/libraries.sh aarch64.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(vantroskLibraryTarget aarch64)
else()
    set(vantroskLibraryTarget linux)
endif()
if(NOT VANTROSK_LIBRARIES)
    set(vantroskLibrariesLog "${PROJECT_BINARY_DIR}/libraries.log")
    execute_process(COMMAND "${PROJECT_SOURCE_DIR}/scripts/libraries.sh" ${vantroskLibraryTarget}
                    OUTPUT_VARIABLE vantroskPrefix ERROR_FILE "${vantroskLibrariesLog}"
                    RESULT_VARIABLE vantroskLibrariesResult OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT vantroskLibrariesResult EQUAL 0)
        execute_process(COMMAND tail -n 30 "${vantroskLibrariesLog}")
        message(FATAL_ERROR "scripts/libraries.sh ${vantroskLibraryTarget} failed (its log: ${vantroskLibrariesLog}); "
                            "scripts/setup.sh installs what it needs")
    endif()
else()
    set(vantroskPrefix "${VANTROSK_LIBRARIES}")
endif()
if(NOT EXISTS "${vantroskPrefix}/.complete")
    message(FATAL_ERROR "${vantroskPrefix} is no complete prefix of scripts/libraries.sh ${vantroskLibraryTarget}")
endif()

if(VANTROSK_REPRODUCIBLE)
    # The debug information names the prefix's headers by path, and the build id covers it: one
    # name for the prefix, wherever the library cache is, keeps the game's bytes the same.
    add_compile_options("-ffile-prefix-map=${vantroskPrefix}=/vantrosk-libraries")
    # A cross build's sysroot likewise: its headers named as on the target (/usr/include/...).
    if(CMAKE_SYSROOT)
        add_compile_options("-ffile-prefix-map=${CMAKE_SYSROOT}=")
    endif()
endif()

# Every library the prefix has is found there and nowhere else, also after the prefix changed
# (a newer script or compiler): the paths found before are forgotten.
foreach(found FreeType_LIB OpenAL_LIB VorbisFile_LIB VorbisEnc_LIB Vorbis_LIB Ogg_LIB FLAC_LIB OpenGL_LIB
        X11_LIB Xrandr_LIB UDev_LIB)
    unset(${found} CACHE)
endforeach()
list(PREPEND CMAKE_PREFIX_PATH "${vantroskPrefix}")
# A cross build searches only below its roots (the sysroot's, see the toolchain file): the prefix is one.
if(CMAKE_CROSSCOMPILING)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${vantroskPrefix}")
endif()
set(SFML_STATIC_LIBRARIES TRUE)
set(SFML_DIR "${vantroskPrefix}/lib/cmake/SFML" CACHE PATH "SFML's package configuration" FORCE)
set(cJSON_DIR "${vantroskPrefix}/lib/cmake/cJSON" CACHE PATH "cJSON's package configuration" FORCE)
set(OPENAL_INCLUDE_DIR "${vantroskPrefix}/include/AL" CACHE PATH "OpenAL Soft's headers" FORCE)
set(OPENAL_LIBRARY "${vantroskPrefix}/lib/libopenal.so" CACHE FILEPATH "OpenAL Soft" FORCE)
set(VANTROSK_OPENAL_SO "${vantroskPrefix}/lib/libopenal.so.1")
set(VANTROSK_LIBRARY_LICENCES "${vantroskPrefix}/share/licenses")
find_package(SFML 2.5.1 EXACT CONFIG REQUIRED COMPONENTS graphics window audio system)
find_package(cJSON CONFIG REQUIRED)
find_package(OpenAL REQUIRED)

# vantrosk_self_contained(TARGET): links TARGET with the C++ runtime inside and glibc 2.34 at most
# (arc4random, 2.36, which the static libstdc++ calls, comes from tools/arc4random_wrap.c; libgcc
# stays dynamic, as its static form needs _dl_find_object, 2.35). It finds libopenal.so.1 in lib/
# beside itself, where the build also puts a copy. The options join the caller's LDFLAGS.
function(vantrosk_self_contained target)
    target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tools/arc4random_wrap.c")
    target_link_options(${target} PRIVATE -static-libstdc++ -Wl,--wrap=arc4random)
    # Written as a property, $ORIGIN reaches the linker unexpanded by the build tool's shell.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "\$ORIGIN/lib" BUILD_WITH_INSTALL_RPATH ON)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -E make_directory "$<TARGET_FILE_DIR:${target}>/lib"
        COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${VANTROSK_OPENAL_SO}" "$<TARGET_FILE_DIR:${target}>/lib/libopenal.so.1"
        VERBATIM)
endfunction()
