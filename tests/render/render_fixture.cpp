// The rendering tests' fixture: fixture textures in a texture store, per-test queue and
// animation store, pixel helpers and counting pass-throughs for glBindTexture and the present.
#include "tests/render/render_fixture.h"

#include <dlfcn.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <vector>

#include "app/application.h"
#include "assets/texture_store.h"
#include "render/animation_store.h"
#include "render/render_queue.h"

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kClear{0, 0, 0, 0};

namespace {
uint32_t Pixel(const Rgba& c) {  // byte order R, G, B, A in memory
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
           static_cast<uint32_t>(c.a) << 24;
}

void Load(int id, int w, int h, const std::vector<Rgba>& pixels) {
    std::vector<uint32_t> data;
    for (const Rgba& p : pixels) data.push_back(Pixel(p));
    textureStore->glName[id] = static_cast<int>(MakeTexture(w, h, data));
    textureStore->width[id] = w;
    textureStore->height[id] = h;
}

void LoadSolid(int id, int w, int h, const Rgba& colour) {
    Load(id, w, h, std::vector<Rgba>(static_cast<size_t>(w * h), colour));
}

void BuildFixtureStore() {
    if (textureStore != nullptr) return;
    textureStore = new TextureStore();
    LoadSolid(kRedTexture, 8, 8, kRed);
    LoadSolid(kGreenTexture, 8, 8, kGreen);
    LoadSolid(kBlueTexture, 8, 8, kBlue);
    Load(kQuadrantTexture, 2, 2, {kRed, kGreen, kBlue, kWhite});
    LoadSolid(kWhiteTexture, 8, 8, kWhite);
    LoadSolid(kOddTexture, 5, 3, kWhite);
    Load(kStripTexture, 4, 1, {kRed, kGreen, kBlue, kWhite});
    LoadSolid(kWideTexture, 62, 40, kWhite);
    textureStore->width[kUnloadedTexture] = 8;
    textureStore->height[kUnloadedTexture] = 8;
    LoadSolid(kNoWidthTexture, 8, 8, kWhite);
    textureStore->width[kNoWidthTexture] = 0;
    LoadSolid(kNoHeightTexture, 8, 8, kWhite);
    textureStore->height[kNoHeightTexture] = 0;
    LoadSolid(kBeyondAssets, 8, 8, kWhite);
    // Red, green, blue and white squares in the top left 3 x 3, clear around them.
    const Rgba pattern[3][3] = {{kRed, kClear, kGreen}, {kClear, kBlue, kClear}, {kWhite, kWhite, kClear}};
    std::vector<Rgba> sharp(64, kClear);
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 3; x++) sharp[static_cast<size_t>(y * 8 + x)] = pattern[y][x];
    }
    Load(kSharpTexture, 8, 8, sharp);
    // As AddTexture finds it: alpha only 0 or 255, and the summed counts of its visible pixels.
    textureStore->sharpAlpha[kSharpTexture] = true;
    uint32_t* counts = new uint32_t[81]();
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
            uint32_t visible = sharp[static_cast<size_t>(y * 8 + x)].a != 0 ? 1u : 0u;
            counts[(y + 1) * 9 + x + 1] =
                counts[y * 9 + x + 1] + counts[(y + 1) * 9 + x] - counts[y * 9 + x] + visible;
        }
    }
    textureStore->visibleCounts[kSharpTexture] = counts;
}

bool countingBinds = false;
int bindCount = 0;
int presentCount = 0;
}  // namespace

// Pass-through for the GL entry point, so a test can see how often the queue binds.
extern "C" void glBindTexture(GLenum target, GLuint texture) {
    typedef void (*BindFunction)(GLenum, GLuint);
    static BindFunction real = reinterpret_cast<BindFunction>(dlsym(RTLD_NEXT, "glBindTexture"));
    if (countingBinds) bindCount++;
    real(target, texture);
}

// Pass-through for the window's present. The test binary is linked with --wrap for
// sf::Window::display, so every present the game asks for passes here on its way to SFML; that
// holds whichever way SFML reaches GLX (2.5 calls glXSwapBuffers by name, 2.6 loads it itself).
extern "C" void __real__ZN2sf6Window7displayEv(sf::Window* window);
extern "C" void __wrap__ZN2sf6Window7displayEv(sf::Window* window) {
    presentCount++;
    __real__ZN2sf6Window7displayEv(window);
}

int PresentCount() {
    return presentCount;
}

void StartCountingBinds() {
    bindCount = 0;
    countingBinds = true;
}

int StopCountingBinds() {
    countingBinds = false;
    return bindCount;
}

bool QueueWhole(int textureId, int x, int y, int anchor, int flip) {
    return QueueSprite(textureId, x, y, 0, 0, 0, 0, 0, 0, flip, -1, anchor);
}

std::set<std::pair<int, int>> LitPixels(int x0, int y0, int x1, int y1) {
    int w = x1 - x0;
    int h = y1 - y0;
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4));
    int windowHeight = static_cast<int>(TestWindow().getSize().y);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, windowHeight - y1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::set<std::pair<int, int>> lit;
    for (int row = 0; row < h; row++) {  // rows come bottom-up
        for (int col = 0; col < w; col++) {
            const unsigned char* p = &rgba[static_cast<size_t>((row * w + col) * 4)];
            if (p[0] != 0 || p[1] != 0 || p[2] != 0) lit.insert({x0 + col, y1 - 1 - row});
        }
    }
    return lit;
}

void RenderTest::SetUp() {
    TestWindow();
    BuildFixtureStore();
    ClearForSprites();
    glBindTexture(GL_TEXTURE_2D, 0);
    renderQueue = CreateRenderQueue();
    animationStore = CreateAnimationStore();
    ASSERT_NE(renderQueue, nullptr);
    ASSERT_NE(animationStore, nullptr);
}

void RenderTest::TearDown() {
    Destroy(animationStore);
    animationStore = nullptr;
    Destroy(renderQueue);
    renderQueue = nullptr;
}
