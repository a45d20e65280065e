#!/bin/sh
# Sets up the machine, builds Vantrosk and runs every test without a display of its own:
# a Release build, then the self-contained Linux game (its links, glibc floor and portable tree;
# the 64-bit ARM one is cross-built with the packages and checked in the clean-root stage),
# then the Windows game built and played under Wine (scripts/test-windows.sh),
# then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded run of
# each fuzzer; two package builds that must give the same bytes run beside the Windows stage, and
# their packages are then tried in clean Debian 12, 13 and testing roots, and the 64-bit ARM ones
# in an arm64 Debian 12 root under qemu-user (tests/roots/run.sh), beside the sanitizer stage.
# Tests run under xvfb-run with OpenAL Soft's null output.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh --test

jobs="$(nproc)"
export ALSOFT_DRIVERS=null

echo "== Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTROSK_TESTS=ON
# The libraries of the self-contained Linux games (x86-64, and 64-bit ARM on its sysroot) and of
# the Windows stage build meanwhile (a few minutes each cold, nothing once cached; they share the
# fetched sources and each waits for the others while those are fetched): much of the test run
# below waits on games, and the processor is free then. The self-contained Linux games and their
# libraries come from the pinned Debian 12 build root, as the downloads do (scripts/build-root.sh).
# in_build_root COMMAND...: COMMAND there (or here, with VANTROSK_BUILD_ROOT=never).
in_build_root() {
    if scripts/build-root.sh --needed; then scripts/build-root.sh "$@"; else "$@"; fi
}
for target in linux aarch64 windows; do
    if [ "$target" = windows ]; then run=""; else run=in_build_root; fi
    $run scripts/libraries.sh "$target" >"build/libraries-$target.out" 2>"build/libraries-$target.log" &
    eval "libraries_$target=\$!"
done
cmake --build build -j"$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j"$jobs"

# libraries_ready TARGET: waits for the library build of TARGET; shows its log when it failed.
libraries_ready() {
    eval "pid=\$libraries_$1"
    if ! wait "$pid"; then
        tail -n 60 "build/libraries-$1.log"
        echo "The $1 libraries did not build (scripts/libraries.sh $1)" >&2
        exit 1
    fi
    tail -n 1 "build/libraries-$1.log"
}

echo "== Self-contained Linux game"
libraries_ready linux
in_build_root cmake -S . -B build-own -DCMAKE_BUILD_TYPE=Release -DVANTROSK_TESTS=ON -DVANTROSK_OWN_LIBRARIES=ON \
    -DVANTROSK_LIBRARIES="$(cat build/libraries-linux.out)" >build/own-configure.log ||
    { cat build/own-configure.log; exit 1; }
in_build_root cmake --build build-own --target vantrosk vantrosk_docs e2e_tool -j"$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-own -L own --output-on-failure -j"$jobs"
# The glibc floor the player's system needs, as the test found it.
grep -h "glibc floor" build-own/Testing/Temporary/LastTest.log

libraries_ready windows
libraries_ready aarch64
# The Windows stage mostly waits on games under Wine, so the two package builds of the
# reproducibility check run meanwhile; the check's result is read after the stage.
tests/package/compare_builds.sh build/packages >build/compare-builds.log 2>&1 &
packages=$!
roots=""
trap 'kill $packages $roots 2>/dev/null || true' EXIT
scripts/test-windows.sh

echo "== Reproducible packages"
if ! wait "$packages"; then
    cat build/compare-builds.log
    echo "The two package builds differ or failed (tests/package/compare_builds.sh)" >&2
    exit 1
fi
cat build/compare-builds.log
# The clean roots mostly wait on games and downloads, so they run beside the sanitizer stage.
tests/roots/run.sh build/packages/vantrosk-*-linux-x86_64.tar.gz build/packages/vantrosk_*_amd64.deb \
    build/vantrosk >build/roots.log 2>&1 &
roots=$!

echo "== Sanitizer build and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTROSK_TESTS=ON -DVANTROSK_SANITIZE=ON
cmake --build build-asan -j"$jobs"
# Leaks inside the X11, Mesa and OpenAL system libraries are suppressed by name (see the file).
export LSAN_OPTIONS="suppressions=$(pwd)/tests/sanitizer/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-asan --output-on-failure -j"$jobs"

if [ -x tests/fuzz/run.sh ]; then
    echo "== Fuzzers"
    tests/fuzz/run.sh 20
fi
echo "== Clean roots"
if ! wait "$roots"; then
    cat build/roots.log
    echo "The packages failed in a clean root (tests/roots/run.sh; logs in build/roots)" >&2
    exit 1
fi
roots=""
cat build/roots.log

echo "== All tests passed"
