# Part of scripts/libraries.sh: the 64-bit ARM Linux target: the linux target's libraries, options
# and steps (target-linux.sh), cross-built with Debian 12's g++-aarch64-linux-gnu on the arm64
# Debian 12 sysroot of scripts/sysroot.sh (cmake/aarch64-linux-gnu.cmake, which also aligns every
# segment to 64 KiB). Only what differs from the native target is here.
sysroot=$("$root/scripts/sysroot.sh" arm64) || die "the arm64 sysroot could not be made (scripts/sysroot.sh arm64, above)"
linuxCross=aarch64-linux-gnu-
linuxCc=aarch64-linux-gnu-gcc
linuxToolchain="$root/cmake/aarch64-linux-gnu.cmake"
linuxTools="gcc-aarch64-linux-gnu g++-aarch64-linux-gnu binutils-aarch64-linux-gnu libc6-dev-arm64-cross \
libstdc++-12-dev-arm64-cross cmake ninja-build"
linuxStdcxxDoc=libstdc++6-arm64-cross
# shellcheck disable=SC1091
. "$parts/target-linux.sh"
targetFiles="$targetFiles
$linuxToolchain
$root/scripts/sysroot.sh"
