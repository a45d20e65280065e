// TextureStore: OpenGL name, pixel size and sheet frames of every texture id.
#pragma once

#include "app/ptr_array.h"

const int kTextureSlots = 100;

struct TextureStore {
    int glName[kTextureSlots] = {};  // 0 means the slot is empty
    int width[kTextureSlots] = {};
    int height[kTextureSlots] = {};
    bool opaque[kTextureSlots] = {};      // every pixel has alpha 255: drawn without blending
    bool sharpAlpha[kTextureSlots] = {};  // every alpha is 0 or 255: alpha-tested, not blended
    PtrArray frames[kTextureSlots];       // owned SheetFrame pointers in atlas order
};

extern TextureStore* textureStore;

TextureStore* CreateTextureStore();
bool AddTexture(TextureStore* store, int id);
void ClearFrames(TextureStore* store, int id);
void Destroy(TextureStore* store);
