// Render queue: placement, source rectangles, flips, colour, culling, drawing order, binds and
// the pool's limits, checked on the queued records and on the pixels drawn in the real window.
#include "render/render_queue.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "assets/texture_store.h"
#include "tests/render/render_fixture.h"

namespace {
typedef std::set<std::pair<int, int>> PixelSet;

PixelSet Rectangle(int left, int top, int right, int bottom) {
    PixelSet pixels;
    for (int y = top; y < bottom; y++) {
        for (int x = left; x < right; x++) pixels.insert({x, y});
    }
    return pixels;
}

// A byte copy of the whole pool, to show that a failed call changed nothing.
std::vector<unsigned char> Snapshot() {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(renderQueue);
    return std::vector<unsigned char>(bytes, bytes + sizeof(RenderQueue));
}

GLint BoundTexture() {
    GLint name = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// --- Placement -------------------------------------------------------------------------------

struct AnchorCase {
    const char* name;
    int anchor;
    int left, top;  // expected for a 5 x 3 sprite at (100, 100)
};

class Anchors : public RenderTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, PlaceTheSpriteAndDrawItThere) {
    const AnchorCase& c = GetParam();
    ASSERT_TRUE(QueueWhole(kOddTexture, 100, 100, c.anchor));
    const DrawCommand& d = renderQueue->commands[0];
    EXPECT_EQ(d.left, c.left);
    EXPECT_EQ(d.top, c.top);
    EXPECT_EQ(d.right, c.left + 5);
    EXPECT_EQ(d.bottom, c.top + 3);
    Flush();
    EXPECT_EQ(LitPixels(90, 90, 110, 110), Rectangle(c.left, c.top, c.left + 5, c.top + 3));
}

// Halves truncate: 5 / 2 = 2 and 3 / 2 = 1. The centred row is the case "width 5 at x 100 covers
// 98 to 103".
INSTANTIATE_TEST_SUITE_P(
    Modes, Anchors,
    ::testing::Values(AnchorCase{"top_left", 0, 100, 100}, AnchorCase{"top_centre", 1, 98, 100},
                      AnchorCase{"top_right", 2, 95, 100}, AnchorCase{"right_centre", 3, 95, 99},
                      AnchorCase{"bottom_right", 4, 95, 97}, AnchorCase{"bottom_centre", 5, 98, 97},
                      AnchorCase{"bottom_left", 6, 100, 97}, AnchorCase{"left_centre", 7, 100, 99},
                      AnchorCase{"centre", 8, 98, 99}, AnchorCase{"nine_centres", 9, 98, 99},
                      AnchorCase{"minus_one_centres", -1, 98, 99},
                      AnchorCase{"int_min_centres", INT32_MIN, 98, 99}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

// --- Sizes and source rectangles -------------------------------------------------------------

struct SourceCase {
    const char* name;
    int width, height, srcX, srcY, srcWidth, srcHeight;  // on the 62 x 40 texture
    int expectWidth, expectHeight, expectSrcWidth, expectSrcHeight;
    float expectU, expectV, expectUSpan, expectVSpan;
};

class SourceRectangles : public RenderTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceRectangles, ApplyDefaultsAndNormalise) {
    const SourceCase& c = GetParam();
    ASSERT_TRUE(QueueSprite(kWideTexture, 0, 0, c.width, c.height, c.srcX, c.srcY, c.srcWidth, c.srcHeight, 0,
                            -1, 0));
    const DrawCommand& d = renderQueue->commands[0];
    EXPECT_EQ(d.width, c.expectWidth);
    EXPECT_EQ(d.height, c.expectHeight);
    EXPECT_EQ(d.srcWidth, c.expectSrcWidth);
    EXPECT_EQ(d.srcHeight, c.expectSrcHeight);
    EXPECT_FLOAT_EQ(d.u, c.expectU);
    EXPECT_FLOAT_EQ(d.v, c.expectV);
    EXPECT_FLOAT_EQ(d.uSpan, c.expectUSpan);
    EXPECT_FLOAT_EQ(d.vSpan, c.expectVSpan);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceRectangles,
    ::testing::Values(SourceCase{"whole_texture", 0, 0, 0, 0, 0, 0, 62, 40, 62, 40, 0.0f, 0.0f, 1.0f, 1.0f},
                      SourceCase{"zero_size_reaches_the_edge", 0, 0, 10, 8, 0, 0, 52, 32, 52, 32, 10.0f / 62,
                                 8.0f / 40, 1.0f - 10.0f / 62, 1.0f - 8.0f / 40},
                      SourceCase{"explicit_source", 0, 0, 10, 8, 20, 16, 20, 16, 20, 16, 10.0f / 62,
                                 8.0f / 40, 20.0f / 62, 16.0f / 40},
                      SourceCase{"explicit_drawn_size", 31, 7, 10, 8, 20, 16, 31, 7, 20, 16, 10.0f / 62,
                                 8.0f / 40, 20.0f / 62, 16.0f / 40}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

class Queue : public RenderTest {};

TEST_F(Queue, ZeroSourceWidthShowsTheRestOfTheRow) {
    // The strip is red, green, blue, white; from srcX 2 to its edge it is blue, white,
    // stretched here to 8 x 4 pixels.
    ASSERT_TRUE(QueueSprite(kStripTexture, 100, 100, 8, 4, 2, 0, 0, 0, 0, -1, 0));
    Flush();
    EXPECT_EQ(ReadPixel(100, 100), kBlue);
    EXPECT_EQ(ReadPixel(103, 103), kBlue);
    EXPECT_EQ(ReadPixel(104, 100), kWhite);
    EXPECT_EQ(ReadPixel(107, 103), kWhite);
    EXPECT_EQ(ReadPixel(108, 100), kBlack);
}

// --- Flips and colour ------------------------------------------------------------------------

struct FlipCase {
    const char* name;
    int flip;
    Rgba topLeft, topRight, bottomLeft, bottomRight;
};

class Flips : public RenderTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(Flips, MirrorTheQuadrantPicture) {
    const FlipCase& c = GetParam();
    ASSERT_TRUE(QueueSprite(kQuadrantTexture, 100, 100, 20, 20, 0, 0, 0, 0, c.flip, -1, 0));
    Flush();
    EXPECT_EQ(ReadPixel(105, 105), c.topLeft);
    EXPECT_EQ(ReadPixel(115, 105), c.topRight);
    EXPECT_EQ(ReadPixel(105, 115), c.bottomLeft);
    EXPECT_EQ(ReadPixel(115, 115), c.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(Bits, Flips,
                         ::testing::Values(FlipCase{"none", 0, kRed, kGreen, kBlue, kWhite},
                                           FlipCase{"left_right", 1, kGreen, kRed, kWhite, kBlue},
                                           FlipCase{"upside_down", 2, kBlue, kWhite, kRed, kGreen},
                                           FlipCase{"both", 3, kWhite, kBlue, kGreen, kRed},
                                           FlipCase{"bit_two_ignored", 4, kRed, kGreen, kBlue, kWhite},
                                           FlipCase{"high_bits_ignored", 1 | 8 | 16, kGreen, kRed, kWhite,
                                                    kBlue}),
                         [](const ::testing::TestParamInfo<FlipCase>& info) { return info.param.name; });

TEST_F(Queue, ColourTintsInArgbOrderAndAlphaBlends) {
    ASSERT_TRUE(QueueSprite(kWhiteTexture, 100, 100, 0, 0, 0, 0, 0, 0, 0, static_cast<int>(0xFFFF0000u), 0));
    ASSERT_TRUE(QueueSprite(kWhiteTexture, 110, 100, 0, 0, 0, 0, 0, 0, 0, static_cast<int>(0xFF0000FFu), 0));
    ASSERT_TRUE(QueueSprite(kWhiteTexture, 120, 100, 0, 0, 0, 0, 0, 0, 0, 0x00FFFFFF, 0));  // transparent
    Flush();
    EXPECT_EQ(ReadPixel(102, 102), kRed);
    EXPECT_EQ(ReadPixel(112, 102), kBlue);
    EXPECT_EQ(ReadPixel(122, 102), kBlack);
}

// --- Shortcuts past blending -----------------------------------------------------------------

// The 32 x 32 square at (100, 100) as RGBA bytes, read from the back buffer.
std::vector<unsigned char> ReadSquare() {
    std::vector<unsigned char> rgba(32 * 32 * 4);
    int windowHeight = static_cast<int>(TestWindow().getSize().y);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(100, windowHeight - 132, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The queued sprites the plain way: one at a time, blended (unless told otherwise), without the
// alpha test, the texture modulated by the colour.
void DrawPlain(bool blending = true) {
    if (blending) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glDisable(GL_ALPHA_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (int i = 0; i < renderQueue->firstFree; i++) {
        const DrawCommand& d = renderQueue->commands[i];
        DrawCommandPlainly(d);
    }
}

struct BlendCase {
    const char* name;
    bool sharp;       // the picture's alpha is only 0 or 255; else soft, with alphas from 1 to 254
    uint32_t colour;  // 0xAARRGGBB
};

void PrintTo(const BlendCase& c, std::ostream* out) {
    *out << c.name;
}

class BlendShortcuts : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

// Over the four colours of the quadrant picture, a small picture drawn several times its size gives
// exactly the pixels of the plain blended drawing, whichever way the flush takes.
TEST_P(BlendShortcuts, GiveThePixelsOfBlending) {
    const BlendCase& c = GetParam();
    GLuint soft = 0;
    int sharpName = textureStore->glName[kSharpTexture];
    if (!c.sharp) {
        // Soft edges, some alphas so low that a faint colour makes them 0.
        const uint32_t alphas[16] = {0, 1, 2, 3, 64, 127, 128, 129, 200, 253, 254, 255, 0, 255, 1, 254};
        std::vector<uint32_t> pixels;
        for (int i = 0; i < 16; i++) pixels.push_back(0x00C08040u | (i * 15u) << 8 | alphas[i] << 24);
        soft = MakeTexture(4, 4, pixels);
        textureStore->glName[kSharpTexture] = static_cast<int>(soft);
        textureStore->sharpAlpha[kSharpTexture] = false;
    }
    ASSERT_TRUE(QueueSprite(kQuadrantTexture, 100, 100, 32, 32, 0, 0, 0, 0, 0, -1, 0));
    ASSERT_TRUE(QueueSprite(kSharpTexture, 100, 100, 32, 32, 0, 0, 0, 0, 0, static_cast<int>(c.colour), 0));
    Flush();
    std::vector<unsigned char> flushed = ReadSquare();
    ClearForSprites();
    DrawPlain();
    std::vector<unsigned char> plain = ReadSquare();
    EXPECT_TRUE(flushed == plain);
    EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), GL_FALSE);

    textureStore->glName[kSharpTexture] = sharpName;
    textureStore->sharpAlpha[kSharpTexture] = true;
    if (soft != 0) glDeleteTextures(1, &soft);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BlendShortcuts,
                         ::testing::Values(BlendCase{"sharp_untinted", true, 0xFFFFFFFFu},
                                           BlendCase{"sharp_tinted", true, 0xFF80FF40u},
                                           BlendCase{"sharp_translucent", true, 0x80FFFFFFu},
                                           BlendCase{"soft_untinted", false, 0xFFFFFFFFu},
                                           BlendCase{"soft_tinted", false, 0xC0FF8000u},
                                           BlendCase{"soft_faint", false, 0x03FFFFFFu}),
                         [](const ::testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

// A picture with clear edges, drawn at its own size under every flip, is drawn inside a scissor
// box round its visible part while blending is on: the pixels are those of the plain drawing, and
// the flush leaves the scissor test off with the box it found. A flush that starts with blending
// off draws every texel over what lies beneath, the clear ones too, so a box round the visible
// part would keep clear texels from overwriting the sprite below: there the plain unblended
// drawing is the reference.
class ClippedSprites : public RenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClippedSprites, KeepTheirPixelsAndTheScissorBox) {
    bool blending = GetParam();
    int box[4] = {0, 0, 0, 0};
    VisibleBox(textureStore, kSharpTexture, 0, 0, 8, 8, &box[0], &box[1], &box[2], &box[3]);
    ASSERT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{0, 0, 3, 3}));  // clipping applies
    glScissor(1, 2, 3, 4);
    for (int flip = 0; flip < 4; flip++) {
        ClearForSprites();
        Recycle();
        ASSERT_TRUE(QueueSprite(kQuadrantTexture, 100, 100, 32, 32, 0, 0, 0, 0, 0, -1, 0));
        for (int i = 0; i < 8; i++) {  // along the edges of the quadrants and across them
            ASSERT_TRUE(QueueWhole(kSharpTexture, 97 + i * 3, 97 + i * 2, 0, flip));
        }
        if (!blending) glDisable(GL_BLEND);
        Flush();
        EXPECT_EQ(glIsEnabled(GL_BLEND), blending ? GL_TRUE : GL_FALSE) << "flip " << flip;
        std::vector<unsigned char> flushed = ReadSquare();
        ClearForSprites();
        DrawPlain(blending);
        EXPECT_TRUE(ReadSquare() == flushed) << "flip " << flip;
    }
    glEnable(GL_BLEND);
    GLint found[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, found);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    EXPECT_EQ(std::vector<int>(found, found + 4), (std::vector<int>{1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Blending, ClippedSprites, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "on" : "off");
                         });

TEST_F(Queue, FlushLeavesTheAlphaTestAsItFoundIt) {
    glAlphaFunc(GL_LEQUAL, 0.25f);
    ASSERT_TRUE(QueueWhole(kSharpTexture, 100, 100));
    ASSERT_TRUE(QueueSprite(kWhiteTexture, 110, 100, 0, 0, 0, 0, 0, 0, 0, 0x40FFFFFF, 0));
    Flush();
    GLint function = 0;
    GLfloat reference = 0.0f;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), GL_FALSE);
    EXPECT_EQ(function, GL_LEQUAL);
    EXPECT_FLOAT_EQ(reference, 0.25f);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    glAlphaFunc(GL_ALWAYS, 0.0f);  // the default again
}

// With an alpha test of its own already on, the flush keeps it and blends every picture that
// is not opaque: a sharp picture's clear squares still show what lies beneath.
TEST_F(Queue, AnAlphaTestAlreadyOnKeepsSharpPicturesBlended) {
    ASSERT_TRUE(QueueSprite(kRedTexture, 100, 100, 4, 4, 0, 0, 0, 0, 0, -1, 0));
    ASSERT_TRUE(QueueWhole(kSharpTexture, 100, 100));
    glAlphaFunc(GL_ALWAYS, 0.0f);
    glEnable(GL_ALPHA_TEST);
    Flush();
    EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), GL_TRUE);
    glDisable(GL_ALPHA_TEST);
    EXPECT_EQ(ReadPixel(100, 100), kRed);    // the picture's red square
    EXPECT_EQ(ReadPixel(101, 100), kRed);    // a clear square over the red sprite
    EXPECT_EQ(ReadPixel(102, 100), kGreen);  // the picture's green square
    EXPECT_EQ(ReadPixel(100, 101), kRed);    // clear
}

// --- Culling ---------------------------------------------------------------------------------

struct CullCase {
    const char* name;
    int x, y;  // top-left corner of an 8 x 8 sprite on the 640 x 480 screen
    bool submitted;
};

class Culling : public RenderTest, public ::testing::WithParamInterface<CullCase> {};

// A submitted sprite binds its texture, even when none of it is visible; a culled one is only
// consumed.
TEST_P(Culling, SubmitsOnlyWhatTouchesTheScreen) {
    const CullCase& c = GetParam();
    ASSERT_TRUE(QueueWhole(kRedTexture, c.x, c.y));
    Flush();
    EXPECT_EQ(BoundTexture(), c.submitted ? textureStore->glName[kRedTexture] : 0);
    EXPECT_EQ(renderQueue->inUse[0], 0);
    EXPECT_EQ(renderQueue->isFree[0], 0);  // taken until the next Recycle
}

INSTANTIATE_TEST_SUITE_P(Edges, Culling,
                         ::testing::Values(CullCase{"right_below_zero", -9, 100, false},
                                           CullCase{"right_at_zero", -8, 100, true},
                                           CullCase{"left_at_width", 640, 100, false},
                                           CullCase{"left_just_inside", 639, 100, true},
                                           CullCase{"bottom_below_zero", 100, -9, false},
                                           CullCase{"bottom_at_zero", 100, -8, true},
                                           CullCase{"top_at_height", 100, 480, false},
                                           CullCase{"top_just_inside", 100, 479, true}),
                         [](const ::testing::TestParamInfo<CullCase>& info) { return info.param.name; });

TEST_F(Queue, PartlyVisibleSpritesAreDrawn) {
    ASSERT_TRUE(QueueWhole(kRedTexture, -4, 100));     // left half off screen
    ASSERT_TRUE(QueueWhole(kGreenTexture, 636, 100));  // right half off screen
    ASSERT_TRUE(QueueWhole(kBlueTexture, 300, 476));   // bottom half off screen
    Flush();
    EXPECT_EQ(LitPixels(0, 96, 10, 112), Rectangle(0, 100, 4, 108));
    EXPECT_EQ(ReadPixel(0, 100), kRed);
    EXPECT_EQ(ReadPixel(639, 107), kGreen);
    EXPECT_EQ(LitPixels(296, 470, 312, 480), Rectangle(300, 476, 308, 480));
}

// --- Order and consumption -------------------------------------------------------------------

TEST_F(Queue, LaterSpritesCoverEarlierOnes) {
    ASSERT_TRUE(QueueWhole(kRedTexture, 100, 100));
    ASSERT_TRUE(QueueWhole(kGreenTexture, 104, 100));  // covers the red one's right half
    ASSERT_TRUE(QueueWhole(kBlueTexture, 102, 100));   // covers the middle of both
    Flush();
    EXPECT_EQ(ReadPixel(101, 101), kRed);
    EXPECT_EQ(ReadPixel(103, 101), kBlue);
    EXPECT_EQ(ReadPixel(109, 101), kBlue);
    EXPECT_EQ(ReadPixel(111, 101), kGreen);
}

TEST_F(Queue, FlushConsumesAndRecycleFreesFromSlotZero) {
    ASSERT_TRUE(QueueWhole(kRedTexture, 100, 100));
    ASSERT_TRUE(QueueWhole(kGreenTexture, 120, 100));
    EXPECT_EQ(renderQueue->firstFree, 2);
    Flush();
    glClear(GL_COLOR_BUFFER_BIT);
    Flush();  // nothing left to draw
    EXPECT_TRUE(LitPixels(96, 96, 132, 112).empty());

    ASSERT_TRUE(QueueWhole(kBlueTexture, 100, 100));  // after the flush: goes to slot 2, never drawn
    EXPECT_EQ(renderQueue->commands[2].glName, textureStore->glName[kBlueTexture]);
    Recycle();
    Flush();
    EXPECT_TRUE(LitPixels(96, 96, 132, 112).empty());
    EXPECT_EQ(renderQueue->firstFree, 0);
    ASSERT_TRUE(QueueWhole(kWhiteTexture, 100, 100));
    EXPECT_EQ(renderQueue->commands[0].glName, textureStore->glName[kWhiteTexture]);
    Flush();
    EXPECT_EQ(ReadPixel(101, 101), kWhite);
}

TEST_F(Queue, SearchStartsAtFirstFreeAndTakesTheLowestFreeSlot) {
    // Slots 0..4 freed by hand with the search start at 3: the next sprite lands in slot 3.
    for (int i = 0; i < 6; i++) ASSERT_TRUE(QueueWhole(kRedTexture, 0, 0));
    memset(renderQueue->isFree, 1, 5);
    renderQueue->firstFree = 3;
    ASSERT_TRUE(QueueWhole(kGreenTexture, 0, 0));
    EXPECT_EQ(renderQueue->commands[3].glName, textureStore->glName[kGreenTexture]);
    EXPECT_EQ(renderQueue->firstFree, 4);
    ASSERT_TRUE(QueueWhole(kGreenTexture, 0, 0));
    EXPECT_EQ(renderQueue->firstFree, 5);
    ASSERT_TRUE(QueueWhole(kGreenTexture, 0, 0));  // slot 5 is taken, so slot 6
    EXPECT_EQ(renderQueue->firstFree, 7);
}

TEST_F(Queue, BindsOnlyWhenTheTextureChanges) {
    ASSERT_TRUE(QueueWhole(kBlueTexture, 100, 100));
    ASSERT_TRUE(QueueWhole(kBlueTexture, 110, 100));
    ASSERT_TRUE(QueueWhole(kWhiteTexture, 120, 100));
    ASSERT_TRUE(QueueWhole(kBlueTexture, 130, 100));
    ASSERT_TRUE(QueueWhole(kBlueTexture, -50, 100));  // culled: no bind
    StartCountingBinds();
    Flush();
    EXPECT_EQ(StopCountingBinds(), 3);
    EXPECT_EQ(ReadPixel(111, 101), kBlue);
    EXPECT_EQ(ReadPixel(121, 101), kWhite);
    EXPECT_EQ(ReadPixel(131, 101), kBlue);
}

TEST_F(Queue, FirstSpriteOfAFlushBindsEvenIfAlreadyBound) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureStore->glName[kGreenTexture]));
    ASSERT_TRUE(QueueWhole(kGreenTexture, 100, 100));
    StartCountingBinds();
    Flush();
    EXPECT_EQ(StopCountingBinds(), 1);
}

// --- Failures and the pool limit -------------------------------------------------------------

TEST_F(Queue, RejectedTexturesLeaveThePoolUnchanged) {
    ASSERT_TRUE(QueueWhole(kRedTexture, 0, 0));  // a partly used pool
    std::vector<unsigned char> before = Snapshot();
    for (int id : {-1, 12, 100, static_cast<int>(kUnloadedTexture), static_cast<int>(kNoWidthTexture),
                   static_cast<int>(kNoHeightTexture)}) {
        EXPECT_FALSE(QueueWhole(id, 0, 0)) << "texture " << id;
        EXPECT_TRUE(Snapshot() == before) << "texture " << id;
    }
}

TEST_F(Queue, HoldsExactlyOneHundredThousandSpritesPerFrame) {
    for (int i = 0; i < kRenderQueueSlots; i++) {
        ASSERT_TRUE(QueueWhole(kRedTexture, i % 640, 0)) << "sprite " << i;
    }
    EXPECT_EQ(renderQueue->firstFree, kRenderQueueSlots);
    std::vector<unsigned char> before = Snapshot();
    EXPECT_FALSE(QueueWhole(kRedTexture, 0, 0));
    EXPECT_TRUE(Snapshot() == before);

    Flush();  // consuming does not free: the pool stays full until Recycle
    EXPECT_FALSE(QueueWhole(kRedTexture, 0, 0));
    Recycle();
    ASSERT_TRUE(QueueWhole(kGreenTexture, 0, 0));
    EXPECT_EQ(renderQueue->firstFree, 1);
}

TEST_F(Queue, NewPoolIsAllFreeWithKeepCleared) {
    EXPECT_EQ(renderQueue->firstFree, 0);
    for (int i = 0; i < kRenderQueueSlots; i++) {
        ASSERT_EQ(renderQueue->inUse[i], 0) << i;
        ASSERT_EQ(renderQueue->isFree[i], 1) << i;
        ASSERT_EQ(renderQueue->commands[i].keep, 0) << i;
    }
}
}  // namespace
