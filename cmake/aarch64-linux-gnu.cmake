# CMake toolchain for 64-bit ARM Linux with Debian 12's cross compiler (g++-aarch64-linux-gnu) on
# an arm64 Debian 12 sysroot (scripts/sysroot.sh arm64); the libraries of scripts/libraries.sh
# aarch64 join the search with VANTROSK_CROSS_LIBRARIES:
#   cmake -S <source> -B <build> -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#       -DVANTROSK_SYSROOT=<sysroot> [-DVANTROSK_CROSS_LIBRARIES=<prefix>]
# Every link aligns its segments to 64 KiB, so kernels with 4, 16 (Asahi) or 64 KiB pages load it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VANTROSK_CROSS_TRIPLET aarch64-linux-gnu)
if(NOT VANTROSK_SYSROOT OR NOT EXISTS "${VANTROSK_SYSROOT}/usr/include/${VANTROSK_CROSS_TRIPLET}")
    message(FATAL_ERROR "VANTROSK_SYSROOT ('${VANTROSK_SYSROOT}') is no arm64 sysroot (scripts/sysroot.sh arm64 makes one)")
endif()
set(CMAKE_C_COMPILER ${VANTROSK_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VANTROSK_CROSS_TRIPLET}-g++)
set(CMAKE_STRIP ${VANTROSK_CROSS_TRIPLET}-strip CACHE FILEPATH "The cross strip")
set(CMAKE_SYSROOT "${VANTROSK_SYSROOT}")
# Debian's multiarch folders (usr/lib/aarch64-linux-gnu) are searched by this name; CMake learns it
# from the compiler's link line, which it cannot read when the sysroot's path holds a space.
set(CMAKE_LIBRARY_ARCHITECTURE ${VANTROSK_CROSS_TRIPLET})
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=0x10000")
endforeach()

# Libraries and packages come from the sysroot and the prefix only; build tools from the host.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTROSK_SYSROOT VANTROSK_CROSS_LIBRARIES)
set(CMAKE_FIND_ROOT_PATH ${VANTROSK_CROSS_LIBRARIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the sysroot's .pc files (PipeWire's, for OpenAL Soft) and the prefix's, never
# the host's, and puts the sysroot before the paths it gives.
set(ENV{PKG_CONFIG_LIBDIR} "${VANTROSK_SYSROOT}/usr/lib/${VANTROSK_CROSS_TRIPLET}/pkgconfig:${VANTROSK_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${VANTROSK_SYSROOT}")
