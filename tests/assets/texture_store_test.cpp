// The texture store on a real OpenGL context: uploads, log lines, failures and clean-up.
#include "assets/texture_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SFML/OpenGL.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "assets/picture.h"
#include "assets/texture_sheet.h"
#include "tests/assets/asset_fixtures.h"
#include "tests/support/fixture_files.h"
#include "tests/support/png_builder.h"
#include "tests/support/test_window.h"

namespace {
const int kAmmo = 2;    // "ammo.png", picture 102
const int kShadow = 9;  // "shadow.png", picture 114

class TextureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestWindow();
        store = CreateTextureStore();
        ResetLog();
    }
    void TearDown() override { Destroy(store); }
    TextureStore* store = nullptr;
};

// Distinct corners, so the orientation of the upload shows.
uint32_t AmmoPixel(int x, int y) {
    if (x == 0 && y == 0) return 0xFF0000FF;
    if (x == 61 && y == 90) return 0x00FF00FF;
    return 0x10203040;
}

TEST_F(TextureStoreTest, UploadsNonPowerOfTwoPictureAsItIs) {
    FixtureResources fixtures;
    fixtures.Add(102, kPngType, PngBytes(62, 91, AmmoPixel));
    fixtures.Install();

    ASSERT_TRUE(AddTexture(store, kAmmo));
    EXPECT_EQ(LogText(), "Add texture ammo.png: OK.\n\n");
    EXPECT_EQ(store->width[kAmmo], 62);
    EXPECT_EQ(store->height[kAmmo], 91);
    ASSERT_GT(store->glName[kAmmo], 0);

    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(store->glName[kAmmo]));
    GLint w = 0, h = 0, mag = 0, min = 0, wrapS = 0, wrapT = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(w, 62);
    EXPECT_EQ(h, 91);
    EXPECT_EQ(mag, GL_NEAREST);
    EXPECT_EQ(min, GL_NEAREST);
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(wrapT, GL_CLAMP);

    // Row 0 of the texture is the picture's top row.
    std::vector<unsigned char> texels(62 * 91 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(std::vector<unsigned char>(texels.begin(), texels.begin() + 4),
              (std::vector<unsigned char>{255, 0, 0, 255}));
    size_t last = (90 * 62 + 61) * 4;
    EXPECT_EQ(std::vector<unsigned char>(texels.begin() + last, texels.begin() + last + 4),
              (std::vector<unsigned char>{0, 255, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A picture is opaque, and drawn without blending, only when not one pixel is below alpha 255;
// it is sharp, and drawn with the alpha test instead of blending, when every alpha is 0 or 255.
struct OpacityCase {
    const char* name;
    uint32_t (*pixel)(int x, int y);  // 0xRRGGBBAA of a 9 x 7 picture
    bool opaque;
    bool sharp;
};

const OpacityCase kOpacityCases[] = {
    {"all_opaque", [](int x, int y) { return 0x10203000u | 0xFFu | static_cast<uint32_t>(x + y) << 8; }, true,
     true},
    {"last_pixel_254", [](int x, int y) { return x == 8 && y == 6 ? 0x102030FEu : 0x102030FFu; }, false,
     false},
    {"first_pixel_clear", [](int x, int y) { return x == 0 && y == 0 ? 0xFFFFFF00u : 0x102030FFu; }, false,
     true},
    {"all_half", [](int, int) { return 0x10203080u; }, false, false},
    {"all_clear", [](int, int) { return 0x10203000u; }, false, true},
    {"clear_and_opaque_but_one_1",
     [](int x, int y) { return x == 4 && y == 3 ? 0x10203001u
                               : (x + y) % 2    ? 0x102030FFu
                                                : 0u; }, false,
     false},
};

class TextureOpacity : public TextureStoreTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(TextureOpacity, IsDetectedOnceAtLoad) {
    FixtureResources fixtures;
    fixtures.Add(114, kPngType, PngBytes(9, 7, GetParam().pixel));
    fixtures.Install();
    ASSERT_TRUE(AddTexture(store, kShadow));
    EXPECT_EQ(store->opaque[kShadow], GetParam().opaque);
    EXPECT_EQ(store->sharpAlpha[kShadow], GetParam().sharp);
    EXPECT_FALSE(store->opaque[kAmmo]);  // an empty slot is never opaque
    EXPECT_FALSE(store->sharpAlpha[kAmmo]);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureOpacity, ::testing::ValuesIn(kOpacityCases),
                         [](const ::testing::TestParamInfo<OpacityCase>& info) { return info.param.name; });

// The visible part of a source rectangle: what a sprite of it can change on screen.
struct BoxCase {
    const char* name;
    int x, y, w, h;                // the source rectangle in a 20 x 10 picture
    int left, top, right, bottom;  // the box, as offsets from (x, y)
};

// Clear but for a faint pixel at (3, 2), an opaque block from (8, 4) to (11, 6) and a faint
// pixel at (17, 8).
uint32_t BoxPixel(int x, int y) {
    if (x == 3 && y == 2) return 0x11223301u;
    if (x >= 8 && x <= 11 && y >= 4 && y <= 6) return 0x445566FFu;
    if (x == 17 && y == 8) return 0x77889902u;
    return 0xFFFFFF00u;  // clear, whatever its colour
}

const BoxCase kBoxCases[] = {
    {"whole_picture", 0, 0, 20, 10, 3, 2, 18, 9},
    {"block_alone", 5, 3, 10, 5, 3, 1, 7, 4},
    {"clear_corner", 12, 0, 8, 4, 0, 0, 0, 0},
    {"one_faint_pixel", 15, 7, 5, 3, 2, 1, 3, 2},
    {"edge_pixel_counts", 3, 2, 1, 1, 0, 0, 1, 1},
    {"reaching_past_the_picture", 10, 5, 20, 10, 0, 0, 20, 10},  // left whole
    {"negative_offset", -2, 0, 6, 4, 0, 0, 6, 4},
};

class VisibleBoxes : public TextureStoreTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(VisibleBoxes, HoldEveryPixelAboveAlphaZero) {
    const BoxCase& c = GetParam();
    FixtureResources fixtures;
    fixtures.Add(114, kPngType, PngBytes(20, 10, BoxPixel));
    fixtures.Install();
    ASSERT_TRUE(AddTexture(store, kShadow));
    int box[4] = {-1, -1, -1, -1};
    VisibleBox(store, kShadow, c.x, c.y, c.w, c.h, &box[0], &box[1], &box[2], &box[3]);
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{c.left, c.top, c.right, c.bottom}));
}

INSTANTIATE_TEST_SUITE_P(Cases, VisibleBoxes, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// Opaque pictures keep no counts: every rectangle of them is wholly visible, as is every
// rectangle of an empty slot.
TEST_F(TextureStoreTest, OpaquePicturesAreVisibleEverywhere) {
    FixtureResources fixtures;
    fixtures.Add(114, kPngType, PngBytes(20, 10, [](int, int) { return 0x102030FFu; }));
    fixtures.Install();
    ASSERT_TRUE(AddTexture(store, kShadow));
    EXPECT_EQ(store->visibleCounts[kShadow], nullptr);
    int box[4] = {-1, -1, -1, -1};
    VisibleBox(store, kShadow, 2, 3, 7, 5, &box[0], &box[1], &box[2], &box[3]);
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{0, 0, 7, 5}));
    VisibleBox(store, kAmmo, 0, 0, 4, 4, &box[0], &box[1], &box[2], &box[3]);
    EXPECT_EQ(std::vector<int>(box, box + 4), (std::vector<int>{0, 0, 4, 4}));
}

// The counts cost as much memory as the picture: one over a million pixels keeps none, and is
// drawn whole, while one of exactly a million keeps them.
TEST_F(TextureStoreTest, OnlyPicturesUpToAMillionPixelsKeepCounts) {
    auto clearBut = [](int x, int y) { return x == 5 && y == 5 ? 0x102030FFu : 0x10203000u; };
    for (int width : {1024, 1025}) {
        FixtureResources fixtures;
        fixtures.Add(114, kPngType, PngBytes(width, 1024, clearBut));
        fixtures.Install();
        ASSERT_TRUE(AddTexture(store, kShadow)) << width;
        EXPECT_EQ(store->visibleCounts[kShadow] != nullptr, width == 1024) << width;
        int box[4] = {-1, -1, -1, -1};
        VisibleBox(store, kShadow, 0, 0, 16, 16, &box[0], &box[1], &box[2], &box[3]);
        std::vector<int> expected =
            width == 1024 ? std::vector<int>{5, 5, 6, 6} : std::vector<int>{0, 0, 16, 16};
        EXPECT_EQ(std::vector<int>(box, box + 4), expected) << width;
        Destroy(store);
        store = CreateTextureStore();
    }
}

TEST_F(TextureStoreTest, IdsOutsideTheAssetTableFailWithoutALogLine) {
    for (int id : {12, -1, 99, 100}) {
        EXPECT_FALSE(AddTexture(store, id)) << id;
    }
    EXPECT_EQ(LogText(), "");
}

TEST_F(TextureStoreTest, SecondLoadKeepsTheFirstTexture) {
    FixtureResources fixtures;
    fixtures.Add(114, kPngType, SolidPng(66, 15, 0x000000FF));
    fixtures.Install();
    ASSERT_TRUE(AddTexture(store, kShadow));
    int first = store->glName[kShadow];

    EXPECT_FALSE(AddTexture(store, kShadow));
    EXPECT_EQ(LogText(), "Add texture shadow.png: OK.\n\nAdd texture shadow.png: Already exists!\n\n");
    EXPECT_EQ(store->glName[kShadow], first);
    EXPECT_EQ(store->width[kShadow], 66);
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(first)));
}

struct PictureFailure {
    const char* name;
    bool present;
    Bytes bytes;
};

// Cases print as their name in test output.
void PrintTo(const PictureFailure& c, std::ostream* out) {
    *out << c.name;
}

class TexturePictureFailure : public TextureStoreTest,
                              public ::testing::WithParamInterface<PictureFailure> {};

TEST_P(TexturePictureFailure, LogsErrorAndLeavesSlotEmpty) {
    FixtureResources fixtures;
    if (GetParam().present) fixtures.Add(114, kPngType, GetParam().bytes);
    fixtures.Add(999, kPngType, SolidPng(4, 4, 0xFFFFFFFF));  // an unrelated picture
    fixtures.Install();

    EXPECT_FALSE(AddTexture(store, kShadow));
    EXPECT_EQ(LogText(), "Add texture shadow.png: Error!\n\n");
    EXPECT_EQ(store->glName[kShadow], 0);
    EXPECT_EQ(store->width[kShadow], 0);
    EXPECT_EQ(store->height[kShadow], 0);
    EXPECT_EQ(store->frames[kShadow].count, 0);
}

Bytes Truncated(Bytes bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TexturePictureFailure,
    ::testing::Values(
        PictureFailure{"missing", false, {}}, PictureFailure{"empty", true, {}},
        PictureFailure{"not_a_picture", true, TextBytes("definitely not a PNG file")},
        PictureFailure{"truncated_png", true, Truncated(SolidPng(66, 15, 0x000000FF), 60)},
        // Another format SFML could decode: the slot takes PNG only.
        PictureFailure{"bitmap_picture", true, SolidBmp(66, 15, 0x000000FF)},
        // Headers that declare enormous or empty pictures never reach the decoder.
        PictureFailure{"huge_width", true, WithPngSize(SolidPng(4, 4, 0xFFFFFFFF), 100000, 4)},
        PictureFailure{"huge_height", true, WithPngSize(SolidPng(4, 4, 0xFFFFFFFF), 4, 4000000000u)},
        PictureFailure{"zero_width", true, WithPngSize(SolidPng(4, 4, 0xFFFFFFFF), 0, 4)},
        // Image data that inflates to other than what the header gives.
        PictureFailure{"bomb_1x1_inflating_to_64_mib", true,
                       RawPng({1, 1, 8, 6, false}, ZlibZeros(64u << 20))},
        PictureFailure{"short_data", true, RawPng({66, 15, 8, 6, false}, ZlibZeros(15 * 265 - 1))},
        PictureFailure{"no_image_data", true, RawPng({66, 15, 8, 6, false}, Bytes())},
        PictureFailure{"broken_zlib_stream", true,
                       RawPng({66, 15, 8, 6, false}, TextBytes("not a zlib stream at all"))},
        PictureFailure{"stream_cut_short", true,
                       Truncated(RawPng({66, 15, 8, 6, false}, ZlibZeros(15 * 265)), 60)},
        // Within 4096 per side but 128 MiB decoded at 16 bits per sample.
        PictureFailure{"rgba16_4096_past_byte_budget", true,
                       RawPng({4096, 4096, 16, 6, false}, ZlibZeros(4096ull * (1 + 4096 * 8)))},
        PictureFailure{"rgb_at_4_bits", true, RawPng({66, 15, 4, 2, false}, ZlibZeros(15 * 100))}),
    [](const ::testing::TestParamInfo<PictureFailure>& info) { return info.param.name; });

struct SizeLimitCase {
    const char* name;
    int w, h;
    bool loads;
};

void PrintTo(const SizeLimitCase& c, std::ostream* out) {
    *out << c.name;
}

class TextureSizeLimit : public TextureStoreTest, public ::testing::WithParamInterface<SizeLimitCase> {};

TEST_P(TextureSizeLimit, AcceptsUpTo4096PerSide) {
    const SizeLimitCase& c = GetParam();
    FixtureResources fixtures;
    fixtures.Add(114, kPngType, SolidPng(c.w, c.h, 0x808080FF));
    fixtures.Install();
    EXPECT_EQ(AddTexture(store, kShadow), c.loads);
    EXPECT_EQ(store->width[kShadow], c.loads ? c.w : 0);
    EXPECT_EQ(LogText(), std::string("Add texture shadow.png: ") + (c.loads ? "OK.\n\n" : "Error!\n\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureSizeLimit,
                         ::testing::Values(SizeLimitCase{"wide_4096", 4096, 1, true},
                                           SizeLimitCase{"wide_4097", 4097, 1, false},
                                           SizeLimitCase{"tall_4096", 1, 4096, true},
                                           SizeLimitCase{"tall_4097", 1, 4097, false}),
                         [](const ::testing::TestParamInfo<SizeLimitCase>& info) { return info.param.name; });

SheetFrame* NewFrame(int x) {
    SheetFrame* frame = new SheetFrame();
    frame->x = x;
    return frame;
}

TEST_F(TextureStoreTest, ClearFramesEmptiesTheListAndIgnoresBadIds) {
    store->frames[4].Push(NewFrame(1));
    store->frames[4].Push(NewFrame(2));
    ClearFrames(store, 4);
    EXPECT_EQ(store->frames[4].count, 0);
    EXPECT_EQ(store->frames[4].items, nullptr);  // released: the next Push starts a new block
    ClearFrames(store, 4);                       // already empty
    ClearFrames(store, 100);
    ClearFrames(store, -1);
    EXPECT_EQ(store->frames[4].Push(NewFrame(3)), 0);
    EXPECT_EQ(store->frames[4].capacity, 1);
    // The leak checker of the sanitizer build confirms Destroy frees the frame left here.
}

TEST(TextureStoreLifetime, NewStoreIsEmptyAndDestroyDeletesOnlyLoadedTextures) {
    TestWindow();
    TextureStore* store = CreateTextureStore();
    for (int id = 0; id < kTextureSlots; id++) {
        ASSERT_EQ(store->glName[id], 0);
        ASSERT_EQ(store->width[id] + store->height[id], 0);
        ASSERT_EQ(store->frames[id].items, nullptr);
        ASSERT_EQ(store->frames[id].growStep, 20);
    }
    FixtureResources fixtures;
    fixtures.Add(114, kPngType, SolidPng(66, 15, 0x000000FF));
    fixtures.Install();
    ASSERT_TRUE(AddTexture(store, kShadow));
    GLuint loaded = static_cast<GLuint>(store->glName[kShadow]);
    // A texture the store does not own must survive the store.
    GLuint foreign = MakeTexture(1, 1, {0xFFFFFFFF});
    store->frames[1].Push(NewFrame(7));

    Destroy(store);
    EXPECT_FALSE(glIsTexture(loaded));
    EXPECT_TRUE(glIsTexture(foreign));
    glDeleteTextures(1, &foreign);
}

// The driver's limits: the largest side it reports, and sides that are not powers of two only
// with OpenGL 2.0 or its extension.
TEST(TextureSize, AllowedByTheDriversLimits) {
    struct Case {
        unsigned w, h;
        int maxSide;
        bool anySide, allowed;
    } cases[] = {{4096, 4096, 4096, true, true},  {4096, 1, 2048, true, false}, {1, 2049, 2048, true, false},
                 {2048, 2048, 2048, false, true}, {62, 91, 2048, false, false}, {64, 91, 2048, false, false},
                 {62, 91, 2048, true, true},      {1, 1, 64, false, true},      {0, 8, 64, true, false},
                 {8, 8, 0, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextureSizeAllowed(c.w, c.h, c.maxSide, c.anySide), c.allowed)
            << c.w << " x " << c.h << " max " << c.maxSide << (c.anySide ? " any side" : " powers of two");
    }
}

// A real driver that refuses textures whose sides are not powers of two (Mesa with the
// extension switched off): seen in the version it reports before the upload, or, where it
// claims OpenGL 2.0 all the same, in the error it reports for the upload. Either way the
// picture is "Error!" and its slot stays empty, while a power-of-two picture still loads.
// Mesa reads these settings when it makes the first context, so each case runs in a fresh
// process of its own.
struct RefusingDriver {
    const char* name;
    const char* glVersion;  // MESA_GL_VERSION_OVERRIDE, or null
};

void PrintTo(const RefusingDriver& c, std::ostream* out) {
    *out << c.name;
}

class TextureRefusingDriver : public ::testing::TestWithParam<RefusingDriver> {};

void LoadOnRefusingDriver() {
    TestWindow();
    TextureStore* store = CreateTextureStore();
    ResetLog();
    FixtureResources fixtures;
    fixtures.Add(102, kPngType, PngBytes(62, 91, AmmoPixel));
    fixtures.Add(114, kPngType, SolidPng(64, 16, 0x000000FF));
    fixtures.Install();
    bool ammo = AddTexture(store, kAmmo);
    bool shadow = AddTexture(store, kShadow);
    std::string log = LogText();
    bool ok = !ammo && shadow && store->glName[kAmmo] == 0 && store->width[kAmmo] == 0 &&
              store->height[kAmmo] == 0 && store->glName[kShadow] > 0 &&
              log == "Add texture ammo.png: Error!\n\nAdd texture shadow.png: OK.\n\n" &&
              glGetError() == GL_NO_ERROR;
    fprintf(stderr, "GL %s, ammo %d, shadow %d, log [%s]\n",
            reinterpret_cast<const char*>(glGetString(GL_VERSION)), ammo, shadow, log.c_str());
    Destroy(store);
    fflush(stderr);
    _exit(ok ? 0 : 1);
}

TEST_P(TextureRefusingDriver, NonPowerOfTwoPictureIsAnError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_texture_non_power_of_two", 1);
    if (GetParam().glVersion != nullptr) setenv("MESA_GL_VERSION_OVERRIDE", GetParam().glVersion, 1);
    EXPECT_EXIT(LoadOnRefusingDriver(), ::testing::ExitedWithCode(0), "GL ");
    unsetenv("MESA_EXTENSION_OVERRIDE");
    unsetenv("MESA_GL_VERSION_OVERRIDE");
}

INSTANTIATE_TEST_SUITE_P(Drivers, TextureRefusingDriver,
                         ::testing::Values(RefusingDriver{"gl_1_5_without_the_extension", nullptr},
                                           RefusingDriver{"claims_gl_2_1_but_refuses", "2.1"}),
                         [](const ::testing::TestParamInfo<RefusingDriver>& info) {
                             return info.param.name;
                         });
}  // namespace
