// The object tests' shared stores, created once per test process and torn down at its end.
#include "tests/objects/object_fixture.h"

#include <SFML/OpenGL.hpp>
#include <memory>

#include "assets/texture_sheet.h"
#include "assets/texture_store.h"
#include "render/animation_store.h"
#include "tests/support/test_window.h"

namespace {
// One texture to build: its index in the texture store's arrays, its full size in pixels, and its
// frame rectangles. The list may be empty, as for texture 9, which is drawn whole.
struct SheetLayout {
    int texture;
    int width, height;
    std::vector<SheetFrame> frames;
};

// The empty braces zero any field of SheetFrame that is not set here.
SheetFrame Frame(int x, int y, int w, int h) {
    SheetFrame f{};
    f.x = x;
    f.y = y;
    f.w = w;
    f.h = h;
    return f;
}

// `count` cells of 90 x 90, five to a row.
std::vector<SheetFrame> Grid90(int count) {
    std::vector<SheetFrame> frames;
    // Cells are numbered along the rows: i = 7 gives column 2, row 1, so the rectangle starts at
    // (180, 90).
    for (int i = 0; i < count; i++) frames.push_back(Frame((i % 5) * 90, (i / 5) * 90, 90, 90));
    return frames;
}

// Rectangles must differ within a sheet, because SheetIndexOf returns the first match. The frames
// of texture 11 lie side by side with unequal widths, and the last ends at 319 + 73 = 392, the
// texture's width.
std::vector<SheetLayout> GameSheets() {
    return {
        {1, 450, 180, Grid90(10)},
        {2,
         62,
         91,
         {Frame(0, 0, 39, 31), Frame(39, 0, 13, 31), Frame(0, 62, 31, 13), Frame(0, 31, 14, 31),
          Frame(14, 31, 25, 31), Frame(0, 75, 37, 16), Frame(31, 62, 31, 9)}},
        {4, 450, 180, Grid90(9)},
        {9, 66, 15, {}},
        {10, 270, 90, Grid90(3)},
        {11,
         392,
         72,
         {Frame(0, 0, 55, 72), Frame(55, 0, 58, 72), Frame(113, 0, 62, 72), Frame(175, 0, 69, 72),
          Frame(244, 0, 75, 72), Frame(319, 0, 73, 72)}},
    };
}

// The test owns the frame records; the store's lists only point at them.
struct SheetFixtures {
    std::vector<SheetLayout> layouts = GameSheets();
    // Holding each record by pointer keeps its address fixed when the vector grows, so the raw
    // pointers in the store's lists stay valid.
    std::vector<std::unique_ptr<SheetFrame>> owned[kTextureSlots];
};
SheetFixtures* sheets = nullptr;

// Rebuilds the list from the start, so the same call can shorten a sheet or restore it. A count
// above the number of owned frames is cut to that number.
void FillList(int texture, int count) {
    PtrArray& list = textureStore->frames[texture];
    list.Clear();
    auto& owned = sheets->owned[texture];
    for (int i = 0; i < count && i < static_cast<int>(owned.size()); i++) list.Push(owned[i].get());
}

// The stripes repeat every 90 columns whatever the frame layout: column 100 is 10 into its cell
// and takes the left colour, column 140 is 50 in and takes the right.
std::vector<uint32_t> HalvesPicture(int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; row++) {
        for (int col = 0; col < w; col++)
            pixels[row * w + col] = (col % 90) < 45 ? kLeftHalfRgba : kRightHalfRgba;
    }
    return pixels;
}

// The static initialiser below registers this with googletest, which takes ownership and runs
// SetUp once before the first test and TearDown after the last.
class ObjectStores : public ::testing::Environment {
public:
    void SetUp() override {
        // Comes first because making the textures needs a current GL context.
        TestWindow();
        sheets = new SheetFixtures();
        textureStore = new TextureStore();
        for (const SheetLayout& layout : sheets->layouts) {
            GLuint name =
                MakeTexture(layout.width, layout.height, HalvesPicture(layout.width, layout.height));
            textureStore->glName[layout.texture] = static_cast<int>(name);
            textureStore->width[layout.texture] = layout.width;
            textureStore->height[layout.texture] = layout.height;
            // Only the owned records are made here; the store's lists are filled by
            // ObjectTest::SetUp before each test.
            for (const SheetFrame& f : layout.frames)
                sheets->owned[layout.texture].emplace_back(new SheetFrame(f));
        }
        renderQueue = CreateRenderQueue();
        animationStore = CreateAnimationStore();
    }

    // The layouts say which textures to delete and the lists point at the owned records, so sheets
    // goes last.
    void TearDown() override {
        Destroy(animationStore);
        animationStore = nullptr;
        Destroy(renderQueue);
        renderQueue = nullptr;
        for (const SheetLayout& layout : sheets->layouts) {
            GLuint name = static_cast<GLuint>(textureStore->glName[layout.texture]);
            glDeleteTextures(1, &name);
        }
        for (PtrArray& list : textureStore->frames) list.Release();
        delete textureStore;
        textureStore = nullptr;
        delete sheets;
        sheets = nullptr;
    }
};

::testing::Environment* const objectStores = ::testing::AddGlobalTestEnvironment(new ObjectStores());
}  // namespace

void ObjectTest::SetUp() {
    TestWindow();
    // Refills every list, which undoes any ShortenSheet of the previous test.
    for (const SheetLayout& layout : sheets->layouts) {
        FillList(layout.texture, static_cast<int>(sheets->owned[layout.texture].size()));
    }
    Recycle();
    ClearAll();
}

void ObjectTest::TearDown() {
    Recycle();
    ClearAll();
}

void ObjectTest::ShortenSheet(int texture, int count) {
    FillList(texture, count);
}

// Walks the slots by index and copies the commands in use, so the result stays valid after a later
// Recycle.
std::vector<DrawCommand> ObjectTest::Queued() {
    std::vector<DrawCommand> commands;
    for (int i = 0; i < kRenderQueueSlots; i++) {
        if (renderQueue->inUse[i]) commands.push_back(renderQueue->commands[i]);
    }
    return commands;
}

int ObjectTest::SheetIndexOf(int texture, const DrawCommand& command) {
    if (command.textureId != texture) return -1;
    // Searches the owned records rather than the store's list, so an index means the same frame
    // after ShortenSheet. Flip and target size play no part in the match.
    const auto& owned = sheets->owned[texture];
    for (size_t i = 0; i < owned.size(); i++) {
        const SheetFrame& f = *owned[i];
        if (command.srcX == f.x && command.srcY == f.y && command.srcWidth == f.w &&
            command.srcHeight == f.h) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ObjectTest::FillAnimationStore() {
    for (int i = 0; i < kAnimationSlots; i++) {
        int id = AddAnimation(1, 1, false);
        // A negative id means the store is full, which comes early if some slots were already
        // taken.
        if (id < 0) break;
        AddFrame(id, 11, 0, 0, 55, 72, 0);
    }
}

// Ids from the old store mean nothing in the new one, so call this before building the objects
// under test.
void ObjectTest::RenewAnimationStore() {
    Destroy(animationStore);
    animationStore = CreateAnimationStore();
}
