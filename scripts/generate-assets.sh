#!/bin/sh
# Regenerates the whole asset set in resources/: builds the asset generator (cairo, FreeType)
# in build-assets/ and runs it. The output is the same bytes on every run.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-assets"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTROSK_ASSET_TOOLS=ON -DVANTROSK_TESTS=OFF
cmake --build "$build" --target vantrosk_asset_generator -j2
"$build/tools/asset_generator/vantrosk_asset_generator" "$root/resources"
for licence in /usr/share/doc/fonts-dejavu-core/copyright:LICENSE-DejaVu.txt \
               /usr/share/doc/fonts-bebas-neue/copyright:LICENSE-BebasNeue.txt; do
    cp "${licence%%:*}" "$root/resources/${licence##*:}"
done
