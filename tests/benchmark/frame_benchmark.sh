#!/bin/sh
# Runs the frame benchmark on a 640 x 480, a 1280 x 1024 and a 1920 x 1080 virtual screen (the
# game picks the screen's size, so 1280 x 1024 runs at scale 2 and 1920 x 1080 at scale 2.25).
# Usage: frame_benchmark.sh [build dir] [options], options as bench_frame takes them (--rounds N).
set -eu
build="$(cd "${1:-build}" && pwd)"
[ $# -gt 0 ] && shift
bench="$build/tests/bench_frame"
[ -x "$bench" ] || bench="$build/tests/benchmark/bench_frame"
run="$build/frame_benchmark_run"
mkdir -p "$run"
cd "$run"  # the game writes its log.txt here
for screen in 640x480 1280x1024 1920x1080; do
    ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 ${screen}x24" "$bench" "$@"
done
