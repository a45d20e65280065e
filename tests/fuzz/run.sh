#!/bin/sh
# Builds the fuzzers with clang and runs each for a bounded time (seconds, default 30) on a
# seed corpus of valid files. A crash input is kept in tests/fuzz/regressions/<target>/, which
# the assets tests replay on every run.
set -eu
cd "$(dirname "$0")/../.."
seconds="${1:-30}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug \
    -DVANTROSK_TESTS=OFF -DVANTROSK_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_font fuzz_atlas fuzz_picture fuzz_wav -j"$(nproc)"

run() {  # run <target> <regression folder> <longest input> <seed files...>
    target="$1"
    keep="tests/fuzz/regressions/$2"
    maxLen="$3"
    shift 3
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus" "$keep"
    cp "$@" "$corpus/"
    echo "== $target for ${seconds}s"
    if ! "build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -max_len="$maxLen" \
        -artifact_prefix="$keep/" -print_final_stats=1 "$corpus" 2>"build-fuzz/$target.log"; then
        tail -n 40 "build-fuzz/$target.log"
        echo "$target found a failure; the input is in $keep/" >&2
        exit 1
    fi
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$target.log" || true
}

run fuzz_font font 16384 resources/*.fnt tests/fixtures/*.fnt
run fuzz_atlas atlas 16384 resources/*.json tests/fixtures/*.json
# Room for the CgBI polyglot seed (64 KB): a shorter cut of it is no longer a polyglot.
run fuzz_picture picture 81920 resources/shadow.png resources/ammo.png resources/font00_0.png tests/fixtures/*.png
run fuzz_wav wav 16384 tests/fixtures/*.wav
