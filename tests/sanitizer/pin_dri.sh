#!/bin/sh
# Runs a program; when it is an AddressSanitizer build, Mesa's software GL driver is preloaded
# so that it stays mapped until exit. Mesa unloads the driver when the last window's display
# closes, and LeakSanitizer can then no longer name the driver's process-lifetime allocations,
# so its by-name suppression (lsan.supp) would miss them.
program="$1"
asan=$(ldd "$program" 2>/dev/null | awk '/libasan/ {print $3; exit}')
dri=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n1)
if [ -n "$asan" ] && [ -n "$dri" ]; then
    export LD_PRELOAD="$asan:$dri${LD_PRELOAD:+:$LD_PRELOAD}"
fi
exec "$@"
