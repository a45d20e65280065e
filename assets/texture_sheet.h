// Texture sheets: a texture of the store plus its sprite rectangles, read from a
// TexturePacker JSON-array atlas.
#pragma once

#include "app/ptr_array.h"

struct SheetFrame {
    char name[256];  // the atlas "filename", NUL-terminated
    int x;
    int y;  // counted downward from the picture's top row
    int w;
    int h;
};

// Loads texture `id` of the global store and its atlas.
bool AddTextureSheet(int id);

// Parses atlas text (not NUL-terminated) into new SheetFrames pushed onto `frames`.
// False, with nothing pushed, when the text is not a usable atlas.
bool ReadAtlas(const unsigned char* data, unsigned long size, PtrArray* frames);

// Frame `index` of texture `textureId`, or null.
const SheetFrame* GetSheetFrame(int textureId, int index);
