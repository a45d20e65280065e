// The texture store: one OpenGL texture, its pixel size and its sheet frames per texture id.
#include "assets/texture_store.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/picture.h"
#include "assets/texture_sheet.h"

TextureStore* textureStore = nullptr;

namespace {
// True when no pixel lets the background through. Such a picture blended with
// (source alpha, one minus source alpha) gives exactly its own colours, so it can skip blending.
bool EveryPixelOpaque(const sf::Image& image) {
    const sf::Uint8* pixels = image.getPixelsPtr();
    size_t bytes = static_cast<size_t>(image.getSize().x) * image.getSize().y * 4;
    for (size_t i = 3; i < bytes; i += 4) {
        if (pixels[i] != 255) return false;
    }
    return true;
}

// True when every pixel is either wholly transparent or opaque. Such a picture blended gives its
// own colour or leaves the background, so the alpha test alone draws the same pixels.
bool AlphaOnlyZeroOrFull(const sf::Image& image) {
    const sf::Uint8* pixels = image.getPixelsPtr();
    size_t bytes = static_cast<size_t>(image.getSize().x) * image.getSize().y * 4;
    for (size_t i = 3; i < bytes; i += 4) {
        if (pixels[i] != 0 && pixels[i] != 255) return false;
    }
    return true;
}
}  // namespace

TextureStore* CreateTextureStore() {
    // Every frame list starts without storage, count 0, grow step 20; names and sizes start at 0.
    return new TextureStore();
}

bool AddTexture(TextureStore* store, int id) {
    if (store == nullptr || static_cast<unsigned>(id) >= static_cast<unsigned>(kTextureAssetCount)) {
        return false;
    }
    const TextureAsset& row = kTextureAssets[id];
    LogFile::Write("Add texture %s: ", row.logName);
    if (store->glName[id] != 0) {
        LogFile::Write("Already exists!\n\n");
        return false;
    }
    sf::Image image;
    if (!DecodePicture(row.pictureId, row.pictureType, &image)) {
        LogFile::Write("Error!\n\n");
        return false;
    }
    store->width[id] = static_cast<int>(image.getSize().x);
    store->height[id] = static_cast<int>(image.getSize().y);
    store->opaque[id] = EveryPixelOpaque(image);
    store->sharpAlpha[id] = AlphaOnlyZeroOrFull(image);
    store->glName[id] = static_cast<int>(UploadPicture(image));
    LogFile::Write("OK.\n\n");
    return true;
}

void ClearFrames(TextureStore* store, int id) {
    if (store == nullptr || static_cast<unsigned>(id) >= static_cast<unsigned>(kTextureSlots)) return;
    PtrArray& frames = store->frames[id];
    for (int i = 0; i < frames.count; i++) {
        delete static_cast<SheetFrame*>(frames.Get(i));
    }
    frames.Release();
}

void Destroy(TextureStore* store) {
    if (store == nullptr) return;
    for (int id = 0; id < kTextureSlots; id++) {
        GLuint name = static_cast<GLuint>(store->glName[id]);
        if (name != 0) glDeleteTextures(1, &name);
        store->glName[id] = 0;
        ClearFrames(store, id);
        store->width[id] = 0;
        store->height[id] = 0;
        store->opaque[id] = false;
        store->sharpAlpha[id] = false;
    }
    delete store;
}
