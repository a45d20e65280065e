# CMake toolchain for 64-bit Windows with mingw-w64 (Debian's packages; the posix-thread compilers,
# so std::thread is there). The libraries built by scripts/libraries.sh windows join the search with
# VANTROSK_WINDOWS_DEPS:
#   cmake -S <source> -B <build> -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DVANTROSK_WINDOWS_DEPS=<prefix>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTROSK_MINGW_PREFIX x86_64-w64-mingw32)
# The POSIX-thread variants: std::thread and its mutexes, which the win32 variants lack.
set(CMAKE_C_COMPILER ${VANTROSK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTROSK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTROSK_MINGW_PREFIX}-windres)

# Libraries and packages come from the Windows side only; build tools from the host.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTROSK_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH ${VANTROSK_WINDOWS_DEPS} /usr/${VANTROSK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config too: the host's .pc files (PipeWire's, found by OpenAL Soft, among them) would point
# the Windows build at Linux headers. Only the prefix's and mingw's own are searched, whatever
# the caller set (PKG_CONFIG_PATH is searched before PKG_CONFIG_LIBDIR, so it goes).
set(ENV{PKG_CONFIG_LIBDIR} "${VANTROSK_WINDOWS_DEPS}/lib/pkgconfig:/usr/${VANTROSK_MINGW_PREFIX}/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
