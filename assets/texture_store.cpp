// The texture store: one OpenGL texture, its pixel size and its sheet frames per texture id.
#include "assets/texture_store.h"

#include <SFML/Graphics/Image.hpp>

#include "app/log_file.h"
#include "assets/asset_table.h"
#include "assets/picture.h"
#include "assets/texture_sheet.h"
#include "render/gl.h"

TextureStore* textureStore = nullptr;

namespace {
// The counts take four bytes a pixel, as much as the picture itself did. Sheets are far smaller;
// a picture beyond this many pixels keeps none and its sprites are drawn whole.
const size_t kMostCountedPixels = 1024 * 1024;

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

// Summed counts of the pixels with alpha above 0: entry (x, y) of the (w + 1) x (h + 1) table
// counts those left of column x and above row y. Any rectangle's count is then four reads.
uint32_t* CountVisible(const sf::Image& image) {
    size_t w = image.getSize().x, h = image.getSize().y;
    uint32_t* counts = new uint32_t[(w + 1) * (h + 1)]();
    const sf::Uint8* pixels = image.getPixelsPtr();
    for (size_t y = 0; y < h; y++) {
        uint32_t row = 0;
        for (size_t x = 0; x < w; x++) {
            row += pixels[(y * w + x) * 4 + 3] != 0 ? 1u : 0u;
            counts[(y + 1) * (w + 1) + x + 1] = counts[y * (w + 1) + x + 1] + row;
        }
    }
    return counts;
}

// Visible pixels in columns [x0, x1) and rows [y0, y1) of the picture, which the rectangle must lie in.
uint32_t CountIn(const TextureStore* store, int id, int x0, int y0, int x1, int y1) {
    const uint32_t* c = store->visibleCounts[id];
    size_t stride = static_cast<size_t>(store->width[id]) + 1;
    return c[y1 * stride + x1] - c[y0 * stride + x1] - c[y1 * stride + x0] + c[y0 * stride + x0];
}

// The first n in [lo, hi) where `reached` holds, for a test that stays true once it holds; hi
// when it never does.
template <typename Test>
int FirstReached(int lo, int hi, Test reached) {
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (reached(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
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
    unsigned int name = UploadPicture(image);
    if (name == 0) {
        // The driver does not take a texture of this size: the slot stays empty.
        LogFile::Write("Error!\n\n");
        return false;
    }
    store->width[id] = static_cast<int>(image.getSize().x);
    store->height[id] = static_cast<int>(image.getSize().y);
    store->opaque[id] = EveryPixelOpaque(image);
    store->sharpAlpha[id] = AlphaOnlyZeroOrFull(image);
    size_t pixels = static_cast<size_t>(image.getSize().x) * image.getSize().y;
    if (!store->opaque[id] && pixels <= kMostCountedPixels) store->visibleCounts[id] = CountVisible(image);
    store->glName[id] = static_cast<int>(name);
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
        delete[] store->visibleCounts[id];
        store->visibleCounts[id] = nullptr;
    }
    delete store;
}

void VisibleBox(const TextureStore* store, int id, int x, int y, int w, int h, int* left, int* top,
                int* right, int* bottom) {
    *left = 0;
    *top = 0;
    *right = w;
    *bottom = h;
    if (store == nullptr || static_cast<unsigned>(id) >= static_cast<unsigned>(kTextureSlots)) return;
    int texW = store->width[id];
    int texH = store->height[id];
    bool inside = x >= 0 && y >= 0 && w > 0 && h > 0 && x <= texW - w && y <= texH - h;
    if (store->visibleCounts[id] == nullptr || !inside) return;
    if (CountIn(store, id, x, y, x + w, y + h) == 0) {
        *right = 0;
        *bottom = 0;
        return;
    }
    // Each edge moves inwards while the strip it passes over is clear: binary searches on the counts.
    *left = FirstReached(0, w - 1, [&](int m) { return CountIn(store, id, x, y, x + m + 1, y + h) > 0; });
    *right =
        FirstReached(*left + 1, w, [&](int m) { return CountIn(store, id, x + m, y, x + w, y + h) == 0; });
    *top = FirstReached(0, h - 1, [&](int m) { return CountIn(store, id, x, y, x + w, y + m + 1) > 0; });
    *bottom =
        FirstReached(*top + 1, h, [&](int m) { return CountIn(store, id, x, y + m, x + w, y + h) == 0; });
}
