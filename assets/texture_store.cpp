// The texture store: one OpenGL texture, its pixel size and its sheet frames per texture id.
#include "assets/texture_store.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/picture.h"
#include "assets/texture_sheet.h"

TextureStore* textureStore = nullptr;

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
    }
    delete store;
}
