// Fuzz target: BMFont descriptor bytes through the game's own descriptor reader, then the
// text width of a line that touches every glyph.
#include <cstddef>
#include <cstdint>

#include "assets/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FontStore store;
    store = FontStore();
    ReadFontDescriptor(data, static_cast<unsigned long>(size), &store);
    FontStore* saved = fontStore;
    fontStore = &store;
    static char line[256];
    for (int i = 0; i < 255; i++) line[i] = static_cast<char>(i + 1);
    volatile int width = TextWidth(line);
    (void)width;
    fontStore = saved;
    return 0;
}
