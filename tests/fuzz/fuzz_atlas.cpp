// Fuzz target: atlas bytes through the game's own atlas reader; every frame it keeps is freed.
#include <cstddef>
#include <cstdint>

#include "app/ptr_array.h"
#include "assets/texture_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PtrArray frames;
    ReadAtlas(data, static_cast<unsigned long>(size), &frames);
    for (int i = 0; i < frames.count; i++) delete static_cast<SheetFrame*>(frames.Get(i));
    frames.Release();
    return 0;
}
