#!/bin/sh
# Sets up the machine, builds Vantrosk and runs every test without a display of its own:
# a Release build, then the Windows game built and played under Wine (scripts/test-windows.sh),
# then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded run of
# each fuzzer; two package builds that must give the same bytes run beside the Windows stage.
# Tests run under xvfb-run with OpenAL Soft's null output.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh --test

jobs="$(nproc)"
export ALSOFT_DRIVERS=null

echo "== Release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTROSK_TESTS=ON
# The Windows stage's libraries build meanwhile (a few minutes cold, nothing once cached): much of
# the test run below waits on games, and the processor is free then.
scripts/windows-deps.sh >build/windows-deps.out 2>build/windows-deps.log &
windowsDeps=$!
cmake --build build -j"$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j"$jobs"

if ! wait "$windowsDeps"; then
    tail -n 60 build/windows-deps.log
    echo "The Windows libraries did not build (scripts/windows-deps.sh)" >&2
    exit 1
fi
# The Windows stage mostly waits on games under Wine, so the two package builds of the
# reproducibility check run meanwhile; the check's result is read after the stage.
tests/package/compare_builds.sh >build/compare-builds.log 2>&1 &
packages=$!
trap 'kill "$packages" 2>/dev/null || true' EXIT
scripts/test-windows.sh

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
echo "== Reproducible packages"
if ! wait "$packages"; then
    cat build/compare-builds.log
    echo "The two package builds differ or failed (tests/package/compare_builds.sh)" >&2
    exit 1
fi
cat build/compare-builds.log

echo "== All tests passed"
