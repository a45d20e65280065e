// TextureStore: OpenGL name, pixel size and sheet frames of every texture id.
#pragma once

#include <cstdint>

#include "app/ptr_array.h"

const int kTextureSlots = 100;

struct TextureStore {
    int glName[kTextureSlots] = {};  // 0 means the slot is empty
    int width[kTextureSlots] = {};
    int height[kTextureSlots] = {};
    bool opaque[kTextureSlots] = {};              // every pixel has alpha 255: drawn without blending
    bool sharpAlpha[kTextureSlots] = {};          // every alpha is 0 or 255: alpha-tested, not blended
    uint32_t* visibleCounts[kTextureSlots] = {};  // see VisibleBox; null for opaque and huge pictures
    PtrArray frames[kTextureSlots];               // owned SheetFrame pointers in atlas order
};

extern TextureStore* textureStore;

TextureStore* CreateTextureStore();
bool AddTexture(TextureStore* store, int id);
void ClearFrames(TextureStore* store, int id);
void Destroy(TextureStore* store);

// The smallest rectangle inside the source rectangle (x, y, w, h) of texture `id` that holds every
// pixel of it with alpha above 0, as offsets from (x, y): [*left, *right) x [*top, *bottom), empty
// (left == right) when the whole rectangle is clear. Without the picture's counts (opaque, over a
// million pixels or not loaded) it is the whole rectangle. Parts of the rectangle outside the picture count
// as visible.
void VisibleBox(const TextureStore* store, int id, int x, int y, int w, int h, int* left, int* top,
                int* right, int* bottom);
