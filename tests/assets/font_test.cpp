// The bitmap font: descriptor reading, AddFont's failures, the glyph lists on a real OpenGL
// context (feedback and pixels), TextWidth and the state BeginText/EndText leave behind.
#include "assets/font.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/assets/asset_fixtures.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_window.h"

// Comparison and printing for Glyph, at global scope so that GoogleTest finds them.
static bool operator==(const Glyph& a, const Glyph& b) {
    // Compares the whole struct at once, so a difference in one metric is enough to make two
    // glyphs unequal.
    return memcmp(&a, &b, sizeof a) == 0;
}

// Prints the metrics in the argument order of G, so a failure message can be set beside the
// expected value.
static std::ostream& operator<<(std::ostream& out, const Glyph& g) {
    return out << "x" << g.x << " y" << g.y << " w" << g.width << " h" << g.height << " xo" << g.xoffset
               << " yo" << g.yoffset << " adv" << g.xadvance;
}

namespace {

const char* const kHeader[] = {"info face=\"Test\" size=16 ",
                               "common lineHeight=16 base=13 scaleW=256 scaleH=256 ",
                               "page id=0 file=\"test_0.png\" ", "chars count=2 "};

// A descriptor: the four header lines, then `lines`, each ended by `end`.
std::string Descriptor(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const char* h : kHeader) text += h + end;
    for (const std::string& l : lines) text += l + end;
    return text;
}

// Parses the text into a new store. The cases expect metrics that no line sets to be 0, so each
// read starts from a fresh object instead of reusing one. The parser gets a pointer and a length,
// without a terminating zero.
std::unique_ptr<FontStore> Read(const std::string& text) {
    std::unique_ptr<FontStore> store(new FontStore());
    Bytes bytes = TextBytes(text);
    ReadFontDescriptor(bytes.data(), bytes.size(), store.get());
    return store;
}

Glyph G(int x, int y, int w, int h, int xo, int yo, int adv) {
    return Glyph{x, y, w, h, xo, yo, adv};
}

// The code is the index into the store's glyph table. A case lists just the glyphs it cares about;
// kZero there says that the code must have stayed undefined.
struct GlyphCheck {
    int code;
    Glyph glyph;
};

struct DescriptorCase {
    const char* name;
    std::string text;
    int lineHeight;
    std::vector<GlyphCheck> glyphs;
};

// Cases print as their name in test output.
void PrintTo(const DescriptorCase& c, std::ostream* out) {
    *out << c.name;
}

class DescriptorCases : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(DescriptorCases, ReadsMetrics) {
    const DescriptorCase& c = GetParam();
    std::unique_ptr<FontStore> store = Read(c.text);
    EXPECT_EQ(store->lineHeight, c.lineHeight);
    for (const GlyphCheck& g : c.glyphs) EXPECT_EQ(store->glyphs[g.code], g.glyph) << "glyph " << g.code;
}

// The standard glyph line of the cases. It ends in a space so that its last value is readable, and
// its -1 offset checks that signs are kept.
const std::string kCharA =
    "char id=65 x=218 y=37 width=11 height=10 xoffset=-1 yoffset=3 xadvance=10 page=0 chnl=15 ";
const Glyph kGlyphA = G(218, 37, 11, 10, -1, 3, 10);
const Glyph kZero = {};

// Two rows need counting. In the 19-character cut, x keeps the sign, the zeros and only the 7 of
// 7123, while y is exactly 19 characters long and keeps 7123 whole. In the 255-character cut, the
// text before the padding is 19 characters, and 240 spaces bring it to 259, so "xadvance=9" falls
// into the tail. The tail has no id and defines nothing, which leaves the advance of glyph 70 at
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptorCases,
    ::testing::Values(
        DescriptorCase{"plain", Descriptor({kCharA}), 16, {{65, kGlyphA}, {66, kZero}}},
        DescriptorCase{"cr_only_line_ends", Descriptor({kCharA}, "\r"), 16, {{65, kGlyphA}}},
        DescriptorCase{"lf_only_line_ends", Descriptor({kCharA}, "\n"), 16, {{65, kGlyphA}}},
        // Empty lines (line ends in a row) are skipped and take no line number.
        DescriptorCase{
            "blank_lines_between", "\n\r\n" + Descriptor({"", kCharA}, "\n\n"), 16, {{65, kGlyphA}}},
        DescriptorCase{"no_end_after_last_line", Descriptor({}) + kCharA, 16, {{65, kGlyphA}}},
        // Line 0, 2 and 3 are never read, whatever they hold.
        DescriptorCase{
            "header_lines_ignored",
            "common lineHeight=99 \r\ncommon lineHeight=16 \r\n" + kCharA + "\r\nchar id=66 x=5 \r\n",
            16,
            {{65, kZero}, {66, kZero}}},
        DescriptorCase{
            "key_at_end_of_line_reads_0",
            Descriptor({"char id=65 x=218 y=37 width=11 height=10 xoffset=-1 yoffset=3 xadvance=10"}),
            16,
            {{65, G(218, 37, 11, 10, -1, 3, 0)}}},
        DescriptorCase{"char_height_leaves_line_height",
                       Descriptor({"char id=72 x=1 y=2 width=3 height=40 xoffset=0 yoffset=0 xadvance=4 "}),
                       16,
                       {{72, G(1, 2, 3, 40, 0, 0, 4)}}},
        DescriptorCase{
            "later_line_for_same_code_wins",
            Descriptor({kCharA, "char id=65 x=1 y=1 width=1 height=1 xoffset=1 yoffset=1 xadvance=1 "}),
            16,
            {{65, G(1, 1, 1, 1, 1, 1, 1)}}},
        // Codes outside the table are dropped, not wrapped: nothing lands on 255 or 0.
        DescriptorCase{
            "ids_outside_table_ignored",
            Descriptor({"char id=-1 x=9 y=9 width=9 height=9 xoffset=9 yoffset=9 xadvance=9 ",
                        "char id=256 x=9 y=9 width=9 height=9 xoffset=9 yoffset=9 xadvance=9 ",
                        "char id=99999999999 x=9 y=9 width=9 height=9 xoffset=9 yoffset=9 xadvance=9 ",
                        "char id=255 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 xadvance=7 "}),
            16,
            {{255, G(1, 2, 3, 4, 5, 6, 7)}, {0, kZero}}},
        // Values are cut to 19 characters: the leading zeros push the 7123 past the cut.
        DescriptorCase{
            "long_value_cut_to_19",
            Descriptor({"char id=66 x=+000000000000000007123 y=+000000000000007123 width=1 height=1 "
                        "xoffset=0 yoffset=0 xadvance=1 "}),
            16,
            {{66, G(7, 7123, 1, 1, 0, 0, 1)}}},
        DescriptorCase{
            "huge_values_clamped",
            Descriptor(
                {"char id=67 x=99999999999 y=-99999999999 width=2147483647 height=1 xoffset=2147483647 "
                 "yoffset=0 xadvance=2147483647 "}),
            16,
            {{67, G(INT_MAX, INT_MIN, INT_MAX, 1, INT_MAX, 0, INT_MAX)}}},
        // Kerning lines after the glyphs carry no "id=" and define nothing, not even glyph 0.
        DescriptorCase{"kerning_lines_leave_glyphs",
                       Descriptor({"char id=0 x=5 y=5 width=5 height=5 xoffset=0 yoffset=0 xadvance=5 ",
                                   kCharA, "kernings count=1 ", "kerning first=65 second=0 amount=-1 "}),
                       16,
                       {{0, G(5, 5, 5, 5, 0, 0, 5)}, {65, kGlyphA}}},
        // A line longer than 255 characters is cut; its tail is read as a line of its own.
        DescriptorCase{"overlong_line_cut_at_255",
                       Descriptor({"char id=70 x=3 y=4 " + std::string(240, ' ') + "xadvance=9 ", kCharA}),
                       16,
                       {{70, G(3, 4, 0, 0, 0, 0, 0)}, {0, kZero}, {65, kGlyphA}}},
        DescriptorCase{"empty", "", 0, {{65, kZero}}},
        DescriptorCase{"only_line_ends", "\r\n\r\r\n\n\n", 0, {{0, kZero}}}),
    [](const ::testing::TestParamInfo<DescriptorCase>& info) { return info.param.name; });

// The tool's descriptor with CR LF line ends, and the same text with CR alone and with LF alone
// (the committed LF copy, as a checkout that converts line ends leaves it): all read the same.
TEST(FontDescriptor, EveryLineEndReadsTheSameAsCrLf) {
    std::string crLf = ReadFileText(SourcePath("tests/fixtures/tool_font.fnt"));
    std::string lf = ReadFileText(SourcePath("tests/fixtures/tool_font_lf.fnt"));
    std::string cr;
    // Dropping each LF from the CR LF text leaves CR alone as the line end.
    for (char c : crLf) cr += c == '\n' ? "" : std::string(1, c);
    // These two checks guard the fixtures themselves: if a checkout had converted their line ends,
    // the comparison below would set like against like and prove nothing.
    ASSERT_NE(crLf.find("\r\n"), std::string::npos);
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    std::unique_ptr<FontStore> expected = Read(crLf);
    // Makes sure the reference was really parsed, since two stores left empty would also compare
    // equal.
    ASSERT_EQ(expected->lineHeight, 16);
    for (const std::string* other : {&cr, &lf}) {
        ASSERT_NE(*other, crLf);
        std::unique_ptr<FontStore> store = Read(*other);
        // Compares the stores byte by byte, so the page metrics and all glyphs are covered without
        // listing them.
        EXPECT_EQ(memcmp(expected.get(), store.get(), sizeof(FontStore)), 0)
            << "lineHeight " << store->lineHeight << ", glyph 65 " << store->glyphs[65];
    }
}

TEST(FontDescriptor, ToolOutputKeepsGlyphsRight) {
    std::unique_ptr<FontStore> store = Read(ReadFileText(SourcePath("tests/fixtures/tool_font.fnt")));
    EXPECT_EQ(store->lineHeight, 16);
    EXPECT_EQ(store->base, 13);
    EXPECT_EQ(store->scaleW, 64);
    EXPECT_EQ(store->scaleH, 32);
    // The space has an empty box but an offset of 13 and an advance of 4, so it differs from kZero
    // and counts as defined below.
    EXPECT_EQ(store->glyphs[32], G(0, 0, 0, 0, 0, 13, 4));
    EXPECT_EQ(store->glyphs[65], G(1, 1, 7, 9, -1, 4, 7));
    EXPECT_EQ(store->glyphs[86], G(10, 1, 8, 9, 0, 4, 8));
    EXPECT_EQ(store->glyphs[233], G(20, 0, 6, 11, 0, 2, 6));
    EXPECT_EQ(store->glyphs[255], G(28, 0, 6, 12, 0, 3, 6));
    int defined = 0;
    for (const Glyph& g : store->glyphs) {
        if (!(g == kZero)) defined++;
    }
    // The five are the codes checked above: 32, 65, 86, 233 and 255.
    EXPECT_EQ(defined, 5);  // the invalid-glyph line and the kerning lines define nothing
}

// --- AddFont on a real context ---

const int kPageW = 32;
const int kPageH = 16;

// Glyph 65 covers texels (0..3, 0..5) with its bottom-right texel clear; glyph 200 covers (8..10, 0..2).
uint32_t PagePixel(int x, int y) {
    // Texels outside the glyph shapes are white with alpha 0, so only alpha separates lit from
    // clear. The one clear corner makes glyph 65 asymmetric, and a flipped or mirrored quad would
    // show.
    if (x < 4 && y < 6) return (x == 3 && y == 5) ? 0xFFFFFF00 : 0xFFFFFFFF;
    if (x >= 8 && x < 11 && y < 3) return 0xFFFFFFFF;
    return 0xFFFFFF00;
}

// The descriptor says 256 x 256; the page is 32 x 16, and its real size is what divides.
const std::string kPixelFont =
    Descriptor({"char id=65 x=0 y=0 width=4 height=6 xoffset=1 yoffset=2 xadvance=5 ",
                "char id=200 x=8 y=0 width=3 height=3 xoffset=0 yoffset=0 xadvance=3 "});

// Gives each test a fresh global fontStore on a live OpenGL context. The window comes first,
// because loading a font creates a texture and display lists, and the log is reset last so that
// LogText holds only what the test itself causes.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestWindow();
        fontStore = CreateFontStore();
        ResetLog();
    }
    void TearDown() override {
        Destroy(fontStore);
        // Clearing the global keeps a destroyed store from being reached through it. A test that
        // destroys the store itself must null the pointer too, and TearDown then calls Destroy
        // with null.
        fontStore = nullptr;
    }
    // The fixtures belong to the caller, since the installed table goes away with them. A failed
    // ASSERT here leaves only this helper, and the calling test carries on.
    void LoadPixelFont(FixtureResources& fixtures) {
        fixtures.Add(110, kRawType, kPixelFont).Add(111, kPngType, PngBytes(kPageW, kPageH, PagePixel));
        fixtures.Install();
        ASSERT_TRUE(AddFont());
    }
};

TEST_F(FontTest, LoadsToolOutputAndBuilds256Lists) {
    FixtureResources fixtures;
    fixtures.Add(110, kRawType, FixtureFile("tool_font.fnt"))
        .Add(111, kPngType, SolidPng(64, 32, 0xFFFFFFFF));
    fixtures.Install();
    ASSERT_TRUE(AddFont());
    EXPECT_EQ(LogText(), "Add font font00: OK.\n\n");
    EXPECT_NE(fontStore->texture, 0u);
    ASSERT_NE(fontStore->listBase, 0u);
    EXPECT_TRUE(glIsList(fontStore->listBase));
    // The lists are numbered listBase + code, so the first and the last of the 256 stand for the
    // whole range.
    EXPECT_TRUE(glIsList(fontStore->listBase + 255));
    EXPECT_EQ(fontStore->glyphs[65], G(1, 1, 7, 9, -1, 4, 7));

    // The names are copied out because the store is gone after Destroy, while OpenGL still has to
    // be asked whether they exist.
    GLuint texture = fontStore->texture;
    GLuint lists = fontStore->listBase;
    Destroy(fontStore);
    fontStore = nullptr;
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsList(lists));
    EXPECT_FALSE(glIsList(lists + 255));
}

TEST_F(FontTest, SecondLoadSaysAlreadyExists) {
    FixtureResources fixtures;
    LoadPixelFont(fixtures);
    GLuint texture = fontStore->texture;
    EXPECT_FALSE(AddFont());
    EXPECT_EQ(LogText(), "Add font font00: OK.\n\nAdd font font00: Already exists!\n\n");
    // The refused second call must keep the loaded texture, not replace it with a new one.
    EXPECT_EQ(fontStore->texture, texture);
}

// The two present flags separate a resource that is not in the table from one that is there but
// empty or unreadable; both kinds must end in the same log text.
struct FontFailure {
    const char* name;
    bool descriptorPresent;
    std::string descriptor;
    bool pagePresent;
    Bytes page;
    int lineHeightAfter;  // metrics read before the page failed stay
};

void PrintTo(const FontFailure& c, std::ostream* out) {
    *out << c.name;
}

// FontTest already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FontFailures : public FontTest, public ::testing::WithParamInterface<FontFailure> {};

TEST_P(FontFailures, LogErrorAndStopWithoutTextureOrLists) {
    const FontFailure& c = GetParam();
    FixtureResources fixtures;
    if (c.descriptorPresent) fixtures.Add(110, kRawType, c.descriptor);
    if (c.pagePresent) fixtures.Add(111, kPngType, c.page);
    fixtures.Install();
    EXPECT_FALSE(AddFont());
    EXPECT_EQ(LogText(), "Add font font00: Error!\n\n");
    EXPECT_EQ(fontStore->texture, 0u);
    EXPECT_EQ(fontStore->listBase, 0u);
    // The descriptor is read before the page, so the page failures leave a lineHeight of 16, while
    // the descriptor failures leave 0.
    EXPECT_EQ(fontStore->lineHeight, c.lineHeightAfter);
}

// The enormous page is a real 8 x 8 PNG whose header claims 65536 x 65536. That is 2^32 pixels, a
// product that no longer fits in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontFailures,
    ::testing::Values(FontFailure{"descriptor_missing", false, "", true, SolidPng(8, 8, 0xFFFFFFFF), 0},
                      FontFailure{"descriptor_empty", true, "", true, SolidPng(8, 8, 0xFFFFFFFF), 0},
                      FontFailure{"page_missing", true, kPixelFont, false, {}, 16},
                      FontFailure{"page_empty", true, kPixelFont, true, {}, 16},
                      FontFailure{"page_corrupt", true, kPixelFont, true, TextBytes("\x89PNG\r\n garbage"),
                                  16},
                      FontFailure{"page_enormous", true, kPixelFont, true,
                                  WithPngSize(SolidPng(8, 8, 0xFFFFFFFF), 65536, 65536), 16}),
    [](const ::testing::TestParamInfo<FontFailure>& info) { return info.param.name; });

struct FeedbackVertex {
    float x, y;  // logical pixels
    float s, t;
};

// Runs list `list` in feedback mode from (100, 100), inside the window so that nothing is
// clipped, and returns the vertices it drew relative to that origin.
std::vector<FeedbackVertex> FeedbackOf(GLuint list) {
    const float kOrigin = 100.0f;
    std::vector<GLfloat> buffer(4096);
    // The buffer has to be set before feedback mode is entered; OpenGL rejects the call once the
    // mode is active.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(kOrigin, kOrigin, 0.0f);
    glCallList(list);
    // Leaving feedback mode returns the number of floats written, or a negative number if the
    // buffer overflowed. The loop below then does not run, and the empty result fails the caller's
    // size check.
    GLint used = glRenderMode(GL_RENDER);
    std::vector<FeedbackVertex> vertices;
    const int kFloats = 11;  // x y z, r g b a, s t r q
    // The step is left out because records vary in length: a polygon is a token, a vertex count
    // and 11 floats per vertex. One quad takes 2 + 4 * 11 = 46 floats, and two triangles take 70.
    for (GLint i = 0; i < used;) {
        GLint token = static_cast<GLint>(buffer[i++]);
        if (token != GL_POLYGON_TOKEN) break;
        GLint count = static_cast<GLint>(buffer[i++]);
        for (GLint v = 0; v < count; v++, i += kFloats) {
            // Feedback gives window coordinates with y counted from the bottom, so y is flipped
            // before the origin is taken off. In a window of height H, a vertex at logical y 103
            // arrives as H - 103 and comes out as 3.
            float windowHeight = static_cast<float>(TestWindow().getSize().y);
            vertices.push_back(
                {buffer[i] - kOrigin, windowHeight - buffer[i + 1] - kOrigin, buffer[i + 7], buffer[i + 8]});
        }
    }
    return vertices;
}

TEST_F(FontTest, GlyphListDrawsItsQuadAndAdvances) {
    FixtureResources fixtures;
    fixtures
        .Add(110, kRawType,
             Descriptor({"char id=65 x=218 y=37 width=11 height=10 xoffset=-1 yoffset=3 xadvance=10 page=0 "
                         "chnl=15 "}))
        .Add(111, kPngType, SolidPng(256, 128, 0xFFFFFFFF));
    fixtures.Install();
    ASSERT_TRUE(AddFont());
    ClearForSprites();
    glBindTexture(GL_TEXTURE_2D, fontStore->texture);

    std::vector<FeedbackVertex> vertices = FeedbackOf(fontStore->listBase + 65);
    // A driver may report the quad whole or as triangles, so the test takes at least three
    // vertices and works with their extremes instead of a fixed count or order.
    ASSERT_GE(vertices.size(), 3u);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const FeedbackVertex& v : vertices) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
        // Each corner carries the texture corner that belongs to it; t divides by the page's 128.
        EXPECT_FLOAT_EQ(v.s, v.x < 4.5f ? 218.0f / 256 : 229.0f / 256) << v.x << "," << v.y;
        // The thresholds lie halfway across the quad: 4.5 between x -1 and 10, and 8 between y 3
        // and 13. The lower edge is (37 + 10) / 128. Dividing by the 256 in the descriptor's
        // scaleH would give the wrong t.
        EXPECT_FLOAT_EQ(v.t, v.y < 8.0f ? 37.0f / 128 : 47.0f / 128) << v.x << "," << v.y;
    }
    // The box follows from the offsets and the size: x runs from -1 to -1 + 11 = 10, and y from 3
    // to 3 + 10 = 13.
    EXPECT_FLOAT_EQ(left, -1.0f);
    EXPECT_FLOAT_EQ(right, 10.0f);
    EXPECT_FLOAT_EQ(top, 3.0f);
    EXPECT_FLOAT_EQ(bottom, 13.0f);

    // The list leaves the position xadvance + 1 to the right.
    glLoadIdentity();
    glCallList(fontStore->listBase + 65);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL matrices are stored by column, so m[12] and m[13] are the x and y translation. An
    // advance of 10 plus 1 gives 11.
    EXPECT_FLOAT_EQ(m[12], 11.0f);
    EXPECT_FLOAT_EQ(m[13], 0.0f);
    glLoadIdentity();
    glCallList(fontStore->listBase + 66);  // no glyph: draws nothing, steps 1
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[12], 1.0f);
    glLoadIdentity();
}

// The match is exact, so a pixel where the red was blended with the background counts as unlit.
bool Lit(int x, int y) {
    return ReadPixel(x, y) == Rgba{255, 0, 0, 255};
}

// The columns of row `y` from x0 to x1 that the red text lit, as a string of '#' and '.'.
std::string Row(int x0, int x1, int y) {
    std::string row;
    // Both ends are included, so columns 99 to 112 give 14 characters.
    for (int x = x0; x <= x1; x++) row += Lit(x, y) ? '#' : '.';
    return row;
}

// Each draw is placed so that its pixels can be worked out by hand. The string with code 1 is
// written as two literals because "\x01A" would be read as the single character 0x1A.
TEST_F(FontTest, DrawsGlyphsOnRealPixels) {
    FixtureResources fixtures;
    LoadPixelFont(fixtures);
    ClearForSprites();
    BeginText();
    // The first A starts at x 100 + 1 and covers columns 101 to 104. The pen then moves 5 + 1 to
    // 106, so the second covers 107 to 110. Both take rows 52 to 57.
    DrawText("AA", 100, 50, 255, 0, 0, 255);
    // Code 1 has no glyph and steps 1; code 200 reaches its own glyph through unsigned bytes.
    DrawText(
        "\x01"
        "A",
        100, 80, 255, 0, 0, 255);
    DrawText("\xC8", 200, 50, 255, 0, 0, 255);
    DrawText("", 300, 50, 255, 0, 0, 255);
    EndText();

    // Glyph 65: 4 x 6 at offset (1, 2), advance 5 + 1; its bottom-right texel is clear.
    EXPECT_EQ(Row(99, 112, 52), "..####..####..");
    EXPECT_EQ(Row(99, 112, 57), "..###...###...");
    EXPECT_EQ(Row(99, 112, 51), "..............");
    EXPECT_EQ(Row(99, 112, 58), "..............");
    // Code 1 moved the pen to 101, so with its offset of 1 the A covers columns 102 to 105, one
    // further right than above.
    EXPECT_EQ(Row(99, 107, 82), "...####..");
    // Glyph 200 has no offset and is 3 x 3, so it fills columns 200 to 202 and rows 50 to 52.
    EXPECT_EQ(Row(199, 204, 50), ".###..");
    EXPECT_EQ(Row(199, 204, 52), ".###..");
    EXPECT_EQ(Row(199, 204, 53), "......");
}

TEST_F(FontTest, TextWidthSumsAdvancesPlusOne) {
    FixtureResources fixtures;
    LoadPixelFont(fixtures);
    EXPECT_EQ(TextWidth(""), 0);
    EXPECT_EQ(TextWidth("A"), 6);
    EXPECT_EQ(TextWidth("AA"), 12);
    EXPECT_EQ(TextWidth("\x01"), 1);
    EXPECT_EQ(TextWidth("\xC8"), 4);
    EXPECT_EQ(TextWidth(nullptr), 0);
    std::string every;
    // Starts at 1 because a zero would end the string. Codes from 128 up are negative where char
    // is signed, so the sum is right only if TextWidth reads the characters as unsigned.
    for (int c = 1; c < 256; c++) every += static_cast<char>(c);
    // Of the 255 codes, 65 gives 5 + 1, 200 gives 3 + 1, and the other 253 have no glyph and give
    // 1 each.
    EXPECT_EQ(TextWidth(every.c_str()), 6 + 4 + 253);
}

// The state of three OpenGL switches before BeginText, which EndText has to bring back whatever it
// was.
struct FlagCase {
    const char* name;
    bool depth, lighting, texture;
};

void PrintTo(const FlagCase& c, std::ostream* out) {
    *out << c.name;
}

class TextFlags : public FontTest, public ::testing::WithParamInterface<FlagCase> {};

void SetFlag(GLenum flag, bool on) {
    if (on) {
        glEnable(flag);
    } else {
        glDisable(flag);
    }
}

TEST_P(TextFlags, EndTextRestoresFlagsAndMatrix) {
    FixtureResources fixtures;
    LoadPixelFont(fixtures);
    const FlagCase& c = GetParam();
    ClearForSprites();
    SetFlag(GL_DEPTH_TEST, c.depth);
    SetFlag(GL_LIGHTING, c.lighting);
    SetFlag(GL_TEXTURE_2D, c.texture);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A translated and scaled matrix is needed here: with the identity, an EndText that merely
    // reset the matrix would pass as well.
    glTranslatef(3.0f, 4.0f, 0.0f);
    glScalef(2.0f, 2.0f, 1.0f);
    GLfloat before[16], after[16];
    GLint depthBefore = 0, depthAfter = 0;
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

    BeginText();
    // Inside the text block the switches are the same for all cases, whatever was set before:
    // depth test and lighting off, texturing on.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    DrawText("AA", 10, 10, 255, 255, 255, 255);
    EndText();

    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, c.depth);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, c.lighting);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, c.texture);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    // The comparison is bit for bit, so the old matrix must come back as it was; undoing the
    // changes by further arithmetic could leave rounding differences.
    EXPECT_EQ(memcmp(before, after, sizeof before), 0);
    // An equal depth shows that pushes and pops balance. One entry left behind per text block
    // would fill the matrix stack in time.
    EXPECT_EQ(depthAfter, depthBefore);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // Puts the switches and the matrix back to plain values, so that the settings of a case do not
    // outlast it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glLoadIdentity();
}

// Across the four cases each switch is seen both on and off, and the mixed ones catch a restore
// that treats them as one.
INSTANTIATE_TEST_SUITE_P(Cases, TextFlags,
                         ::testing::Values(FlagCase{"all_off", false, false, false},
                                           FlagCase{"all_on", true, true, true},
                                           FlagCase{"depth_only", true, false, false},
                                           FlagCase{"lighting_and_texture", false, true, true}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return info.param.name; });
}  // namespace
