// Shared set-up for the state tests (see play_world.h).
#include "tests/states/play_world.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>
#include <cstdio>
#include <vector>

#include "app/application.h"
#include "app/sfml_compat.h"
#include "app/state.h"
#include "assets/asset_table.h"
#include "assets/embedded_resource.h"
#include "assets/font.h"
#include "assets/texture_sheet.h"
#include "assets/texture_store.h"
#include "render/animation_store.h"
#include "render/render_queue.h"
#include "tests/support/fixture_files.h"

// Builds the solid-colour world the state tests draw into, then drives states and reads back the
// result. ResetWorld goes through SetUpWorld, which fills the global texture, font, queue and
// animation stores on first use, then empties what an earlier test left. Step and Paint build
// nothing, so they need those stores to exist. After Step, QueuedCount and QueuedTexture inspect
// the queued commands; after Paint, ReadDigits inspects pixels.
const Rgba kTextureColour[12] = {
    {200, 40, 40, 255},    // 0 splash
    {40, 200, 40, 255},    // 1 player sheet
    {40, 40, 200, 255},    // 2 ammunition sheet
    {128, 128, 128, 255},  // 3 play-field background
    {200, 200, 40, 255},   // 4 enemy sheet
    {200, 40, 200, 255},   // 5 title, first picture
    {40, 200, 200, 255},   // 6 title, second picture
    {100, 60, 20, 255},    // 7 story
    {20, 60, 100, 255},    // 8 help
    {60, 60, 60, 255},     // 9 shadow
    {250, 150, 50, 255},   // 10 sober-character sheet
    {150, 50, 250, 255},   // 11 explosion sheet
};
const Rgba kWhite = {255, 255, 255, 255};
const Rgba kBlack = {0, 0, 0, 255};

namespace {
struct Rect {
    int x, y, w, h;
};

struct TextureLayout {
    int width, height;
    std::vector<Rect> frames;  // the atlas layout of the shipped sheet, empty for plain pictures
};

// The position in the returned list is the texture id, so the order must match kTextureColour.
// Grid cell i lies at column i % 5, row i / 5: cell 7 is at (180, 90). The enemy sheet takes the
// first 9 of the 10 cells.
std::vector<TextureLayout> Layouts() {
    std::vector<Rect> grid90;
    for (int i = 0; i < 10; i++) grid90.push_back({(i % 5) * 90, (i / 5) * 90, 90, 90});
    std::vector<Rect> enemies(grid90.begin(), grid90.begin() + 9);
    return {
        {640, 480, {}},
        {450, 180, grid90},
        {62,
         91,
         {{0, 0, 39, 31},
          {39, 0, 13, 31},
          {0, 62, 31, 13},
          {0, 31, 14, 31},
          {14, 31, 25, 31},
          {0, 75, 37, 16},
          {31, 62, 31, 9}}},
        {640, 480, {}},
        {450, 180, enemies},
        {640, 480, {}},
        {640, 480, {}},
        {640, 480, {}},
        {640, 480, {}},
        {66, 15, {}},
        {270, 90, {{0, 0, 90, 90}, {90, 0, 90, 90}, {180, 0, 90, 90}}},
        {392,
         72,
         {{0, 0, 55, 72},
          {55, 0, 58, 72},
          {113, 0, 62, 72},
          {175, 0, 69, 72},
          {244, 0, 75, 72},
          {319, 0, 73, 72}}},
    };
}

// Red lands in the low byte: {200, 40, 40, 255} packs to 0xFF2828C8.
uint32_t Pack(Rgba c) {
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
           (static_cast<uint32_t>(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24);
}

void LoadTextures() {
    textureStore = new TextureStore();
    std::vector<TextureLayout> layouts = Layouts();
    for (int id = 0; id < 12; id++) {
        const TextureLayout& s = layouts[static_cast<size_t>(id)];
        std::vector<uint32_t> pixels(static_cast<size_t>(s.width * s.height), Pack(kTextureColour[id]));
        textureStore->glName[id] = static_cast<int>(MakeTexture(s.width, s.height, pixels));
        textureStore->width[id] = s.width;
        textureStore->height[id] = s.height;
        for (const Rect& r : s.frames) {
            SheetFrame* frame = new SheetFrame();
            // The count is read before Push, so names start at frame0 on each sheet.
            snprintf(frame->name, sizeof(frame->name), "frame%d",
                     static_cast<int>(textureStore->frames[id].count));
            frame->x = r.x;
            frame->y = r.y;
            frame->w = r.w;
            frame->h = r.h;
            textureStore->frames[id].Push(frame);
        }
    }
}

std::string FontDescriptor() {
    std::string text = "info face=\"Blocks\" size=16 \r\n";
    text +=
        "common lineHeight=" + std::to_string(kFontLineHeight) + " base=13 scaleW=16 scaleH=16 pages=1 \r\n";
    text += "page id=0 file=\"blocks.png\" \r\n";
    text += "chars count=95 \r\n";
    for (int c = 32; c < 127; c++) {
        // The width carries the digit's value ('7' is 8 pixels wide), which ReadDigits turns back
        // into text. The glyphs all use the same corner of the solid white page, and the widest,
        // '9' at 10 pixels, fits its 16.
        int width = c == ' ' ? 0 : (c >= '0' && c <= '9' ? c - '0' + 1 : 6);
        int advance = c == ' ' ? 8 : width;  // every glyph steps one pixel more than this
        text += "char id=" + std::to_string(c) + " x=0 y=0 width=" + std::to_string(width) +
                " height=" + std::to_string(kGlyphHeight) +
                " xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) + " page=0 chnl=15 \r\n";
    }
    return text;
}

void LoadFont() {
    // The descriptor, page, entries and table are static because the entries and the table hold
    // bare pointers, which would dangle if read after this function returns.
    static std::string descriptor = FontDescriptor();
    static std::vector<unsigned char> page;
    sf::Image image;
    ImageFilled(&image, 16, 16, sf::Color::White);
    SaveImage(image, "states_font_page.png");
    // The page needs its final bytes before entries[1] takes data() and size().
    page = ReadFileBytes("states_font_page.png");
    static EmbeddedResource entries[2];
    entries[0] = {kFontAsset.descriptorId, kFontAsset.descriptorType,
                  reinterpret_cast<const unsigned char*>(descriptor.data()), descriptor.size()};
    entries[1] = {kFontAsset.pageId, kFontAsset.pageType, page.data(), page.size()};
    static ResourceTable table = {entries, 2};
    SetResourceTable(&table);
    fontStore = CreateFontStore();
    AddFont();
    SetResourceTable(&gameResources);  // back to the game's own table
}
}  // namespace

void SetUpWorld() {
    TestWindow();
    // A non-null textureStore stands for the whole world being built, so the loads below run once.
    if (textureStore != nullptr) return;
    LoadTextures();
    LoadFont();
    renderQueue = CreateRenderQueue();
    animationStore = CreateAnimationStore();
}

void ResetWorld() {
    SetUpWorld();
    ClearAll();
    Recycle();
    app->nextState = -1;
    app->quit = false;
}

void Step(State& state) {
    // Recycling first leaves this tick's commands alone in the queue afterwards.
    Recycle();
    state.HandleInput();
    state.Update(0.0f);
    TickAnimations();
    state.Draw();
}

void Paint(State& state) {
    Recycle();
    ClearForSprites();
    glClearColor(app->clearColor[0], app->clearColor[1], app->clearColor[2], app->clearColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    state.Draw();
    Flush();
    // Queued sprites are drawn by Flush, so the overlay has to follow it to land on top of them.
    state.DrawOverlay();
}

// Ink runs of 4 and 1 pixels with a single blank between them come back as "30"; the second blank
// in a row ends the scan. A 6-pixel mark would read as 5, so the text at x must be digits.
std::string ReadDigits(int x, int row, Rgba ink) {
    std::string digits;
    int run = 0;
    int gap = 0;
    for (int px = x; px < 640; px++) {
        if (ReadPixel(px, row) == ink) {
            if (gap > 1) break;
            gap = 0;
            run++;
            continue;
        }
        if (run > 0) digits += static_cast<char>('0' + run - 1);
        run = 0;
        if (++gap > 1) break;
    }
    // A digit that touches the right edge has no blank after it to close its run.
    if (run > 0) digits += static_cast<char>('0' + run - 1);
    return digits;
}

// Stops at the first free slot, so it relies on commands filling the queue from slot 0 without
// gaps.
int QueuedCount() {
    int n = 0;
    while (n < kRenderQueueSlots && renderQueue->isFree[n] == 0) n++;
    return n;
}

int QueuedTexture(int index) {
    if (index < 0 || index >= QueuedCount()) return -1;
    return renderQueue->commands[index].textureId;
}
