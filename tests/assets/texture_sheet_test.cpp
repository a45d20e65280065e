// The atlas reader on hand-written and tool-shaped atlases, and AddTextureSheet's log lines and
// the state it leaves in the texture store.
#include "assets/texture_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/texture_store.h"
#include "tests/assets/asset_fixtures.h"
#include "tests/support/fixture_files.h"
#include "tests/support/test_window.h"

namespace {
// A plain copy of one sheet frame. It holds its own name string, so expected and actual frames can
// be compared after the SheetFrame objects have been deleted.
struct Rect {
    std::string name;
    int x, y, w, h;
    bool operator==(const Rect& o) const {
        return name == o.name && x == o.x && y == o.y && w == o.w && h == o.h;
    }
};

// GoogleTest finds this by argument-dependent lookup and prints mismatching rectangles with it;
// kRectA shows as "a.png" 1,2 3x4.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << '"' << r.name << "\" " << r.x << ',' << r.y << ' ' << r.w << 'x' << r.h;
}

// Copies the frames out in list order, which is also the index order that GetSheetFrame uses. The
// list still owns its frames afterwards.
std::vector<Rect> Frames(PtrArray& frames) {
    std::vector<Rect> rects;
    for (int i = 0; i < frames.count; i++) {
        const SheetFrame* f = static_cast<const SheetFrame*>(frames.Get(i));
        rects.push_back(Rect{f->name, f->x, f->y, f->w, f->h});
    }
    return rects;
}

// The list stores untyped pointers, so each one is cast back to SheetFrame before deletion.
// Release has to come last because the loop still reads the count and the items.
void DeleteFrames(PtrArray& frames) {
    for (int i = 0; i < frames.count; i++) delete static_cast<SheetFrame*>(frames.Get(i));
    frames.Release();
}

// Reads `text` (without a terminating NUL) and returns the frames, or nothing on failure.
std::vector<Rect> Read(const std::string& text, bool* ok) {
    Bytes bytes = TextBytes(text);
    PtrArray frames;
    *ok = ReadAtlas(bytes.data(), bytes.size(), &frames);
    // Runs on failure too, so a frame left behind by a rejected atlas would show up in the result.
    // The copy must be made before DeleteFrames.
    std::vector<Rect> rects = Frames(frames);
    DeleteFrames(frames);
    return rects;
}

// Both arguments are pasted in unescaped: a quote or backslash in the name would break the JSON,
// and the rectangle is raw JSON so that cases can pass incomplete or mistyped ones.
std::string Frame(const std::string& name, const std::string& rect) {
    return "{\"filename\":\"" + name + "\",\"frame\":" + rect + "}";
}
// An empty argument gives {"frames":[]}, which is a valid atlas without frames.
std::string Atlas(const std::string& frames) {
    return "{\"frames\":[" + frames + "]}";
}

// One atlas text with the result expected from it. For a rejected atlas the expected frame list is
// empty, not the good frames that came before the bad element.
struct AtlasCase {
    const char* name;
    std::string text;
    bool ok;
    std::vector<Rect> frames;
};

// Cases print as their name in test output.
void PrintTo(const AtlasCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadAtlasCases : public ::testing::TestWithParam<AtlasCase> {};

TEST_P(ReadAtlasCases, ReadsFramesOrRejectsWholeAtlas) {
    bool ok = false;
    std::vector<Rect> frames = Read(GetParam().text, &ok);
    // Both checks are non-fatal, so a wrong result flag still lets the frames be compared and
    // printed.
    EXPECT_EQ(ok, GetParam().ok);
    EXPECT_EQ(frames, GetParam().frames);
}

// kA and kRectA describe the same frame, once as JSON and once as the expected result, as do kB
// and kRectB. Change them in pairs.
const std::string kA = Frame("a.png", R"({"x":1,"y":2,"w":3,"h":4})");
const std::string kB = Frame("b.png", R"({"x":5,"y":6,"w":7,"h":8})");
const Rect kRectA{"a.png", 1, 2, 3, 4};
const Rect kRectB{"b.png", 5, 6, 7, 8};

// Each name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores. In the fractions case -2.9 has to give -2, where rounding down would give -3, and
// 4e1 is read as 40.
INSTANTIATE_TEST_SUITE_P(
    Good, ReadAtlasCases,
    ::testing::Values(
        AtlasCase{"two_frames_in_order", Atlas(kA + "," + kB), true, {kRectA, kRectB}},
        AtlasCase{"empty_frames", Atlas(""), true, {}},
        AtlasCase{"capital_keys",
                  R"({"FRAMES":[{"FILENAME":"a.png","Frame":{"X":1,"Y":2,"W":3,"H":4}}]})",
                  true,
                  {kRectA}},
        AtlasCase{"fractions_cut_toward_zero",
                  Atlas(Frame("f", R"({"x":10.7,"y":-2.9,"w":3.999,"h":4e1})")),
                  true,
                  {{"f", 10, -2, 3, 40}}},
        AtlasCase{"text_after_root_ignored", Atlas(kA) + " trailing text } ] {", true, {kRectA}},
        AtlasCase{"leading_white_space", "\n\t  \r\n" + Atlas(kA), true, {kRectA}},
        AtlasCase{"first_of_duplicate_keys",
                  R"({"frames":[{"filename":"a.png","frame":{"x":1,"x":9,"y":2,"w":3,"h":4}}]})",
                  true,
                  {kRectA}},
        AtlasCase{
            "extra_members_and_meta_first",
            R"({"meta":{"scale":"0.5","size":{"w":1,"h":1}},"frames":[{"filename":"a.png","rotated":false,)"
            R"("trimmed":true,"frame":{"x":1,"y":2,"w":3,"h":4},"pivot":{"x":0.5,"y":0.5}}]})",
            true,
            {kRectA}},
        AtlasCase{"name_of_255_kept_whole",
                  Atlas(Frame(std::string(255, 'n'), R"({"x":0,"y":0,"w":1,"h":1})")),
                  true,
                  {{std::string(255, 'n'), 0, 0, 1, 1}}},
        // A longer name is cut to 255 characters; the frame itself is kept, so indexes stay put.
        AtlasCase{"name_over_255_cut",
                  Atlas(Frame(std::string(255, 'n') + "tail.png", R"({"x":0,"y":0,"w":1,"h":1})") + "," + kB),
                  true,
                  {{std::string(255, 'n'), 0, 0, 1, 1}, kRectB}}),
    [](const ::testing::TestParamInfo<AtlasCase>& info) { return info.param.name; });

// In cut_short, the atlas opens with 11 characters and kA has 54, so keeping 60 ends the text
// inside the first frame, at its "h" key. Most bad elements follow a good frame, which must then
// be dropped; x_is_string puts the bad one first.
INSTANTIATE_TEST_SUITE_P(
    Bad, ReadAtlasCases,
    ::testing::Values(
        AtlasCase{"empty_text", "", false, {}}, AtlasCase{"not_json", "frames: a.png 1 2 3 4", false, {}},
        AtlasCase{"cut_short", Atlas(kA + "," + kB).substr(0, 60), false, {}},
        AtlasCase{"no_frames_member", R"({"meta":{"scale":1}})", false, {}},
        AtlasCase{
            "frames_is_object", R"({"frames":{"a.png":{"frame":{"x":1,"y":2,"w":3,"h":4}}}})", false, {}},
        AtlasCase{"root_is_array", "[" + kA + "]", false, {}},
        // One bad element rejects the whole atlas: no frame of it is stored.
        AtlasCase{"filename_missing", Atlas(kA + R"(,{"frame":{"x":1,"y":2,"w":3,"h":4}})"), false, {}},
        AtlasCase{"filename_not_string",
                  Atlas(kA + R"(,{"filename":7,"frame":{"x":1,"y":2,"w":3,"h":4}})"),
                  false,
                  {}},
        AtlasCase{"frame_missing", Atlas(kA + R"(,{"filename":"b.png"})"), false, {}},
        AtlasCase{"frame_not_object", Atlas(kA + R"(,{"filename":"b.png","frame":[1,2,3,4]})"), false, {}},
        AtlasCase{"h_missing", Atlas(kA + "," + Frame("b.png", R"({"x":1,"y":2,"w":3})")), false, {}},
        AtlasCase{
            "x_is_string", Atlas(Frame("b.png", R"({"x":"1","y":2,"w":3,"h":4})") + "," + kA), false, {}},
        AtlasCase{"element_not_object", Atlas(kA + ",17"), false, {}}),
    [](const ::testing::TestParamInfo<AtlasCase>& info) { return info.param.name; });

TEST(ReadAtlas, ReadsOnlyTheGivenBytes) {
    // The byte count ends the text even though more JSON follows in memory.
    std::string text = Atlas(kA) + Atlas(kA + "," + kB);
    PtrArray frames;
    // The temporary byte buffer lives until the end of the full expression, so its pointer stays
    // valid throughout the call.
    ASSERT_TRUE(ReadAtlas(TextBytes(text).data(), Atlas(kA).size(), &frames));
    EXPECT_EQ(Frames(frames), std::vector<Rect>{kRectA});
    DeleteFrames(frames);
    // One byte less leaves out the closing brace of the root. That brace is still next in memory,
    // so success here would mean that the reader went past its count.
    EXPECT_FALSE(ReadAtlas(TextBytes(text).data(), Atlas(kA).size() - 1, &frames));
    EXPECT_EQ(frames.count, 0);
}

TEST(ReadAtlas, RefusesASizeWhoseTerminatedCopyCannotBeCounted) {
    // The largest count would wrap the copy's length to 0 where unsigned long is as wide as size_t.
    std::string text = Atlas(kA);
    PtrArray frames;
    // The buffer is only as long as the atlas, so the refusal has to come from the count alone,
    // before any of the claimed bytes are read.
    EXPECT_FALSE(ReadAtlas(TextBytes(text).data(), static_cast<unsigned long>(-1), &frames));
    EXPECT_EQ(frames.count, 0);
}

// These ids index the arrays of the texture store. The fixtures must be added under the listed
// picture and atlas numbers for AddTextureSheet to find them.
const int kAmmo = 2;        // "ammo.png": picture 102, atlas 101
const int kExplosion = 11;  // "explosion.png": picture 109, atlas 108

// AddTextureSheet takes only an id and works on the global textureStore, so every test gets a
// fresh store there.
class TextureSheetTest : public ::testing::Test {
protected:
    // The window comes first because texture calls need a current OpenGL context. The log is reset
    // last, so the exact log comparisons see only what the test itself causes.
    void SetUp() override {
        TestWindow();
        textureStore = CreateTextureStore();
        ResetLog();
    }
    void TearDown() override {
        Destroy(textureStore);
        // Clears the global so that nothing after the test can reach the destroyed store through
        // it.
        textureStore = nullptr;
    }
};

TEST_F(TextureSheetTest, ReadsToolAtlasesWithMetaFirstOrLast) {
    FixtureResources fixtures;
    fixtures.Add(102, kPngType, SolidPng(62, 91, 0xFFFFFFFF))
        .Add(101, kRawType, FixtureFile("atlas_meta_first.json"))
        .Add(109, kPngType, SolidPng(392, 72, 0xFFFFFFFF))
        .Add(108, kRawType, FixtureFile("atlas_meta_last.json"));
    fixtures.Install();

    EXPECT_TRUE(AddTextureSheet(kAmmo));
    EXPECT_TRUE(AddTextureSheet(kExplosion));
    EXPECT_EQ(LogText(),
              "Add texture ammo.png: OK.\n\nAdd texture sheet ammo.png: OK.\n\n"
              "Add texture explosion.png: OK.\n\nAdd texture sheet explosion.png: OK.\n\n");
    EXPECT_EQ(Frames(textureStore->frames[kAmmo]), (std::vector<Rect>{{"bottle_6PACK_ammo.png", 0, 0, 39, 31},
                                                                      {"bottle_ammo.png", 39, 0, 13, 31},
                                                                      {"can_ammo.png", 0, 31, 14, 31}}));
    EXPECT_EQ(Frames(textureStore->frames[kExplosion]),
              (std::vector<Rect>{{"explosion1.png", 0, 0, 55, 72}, {"explosion2.png", 55, 0, 58, 72}}));
    // One slot per frame: the list grows one at a time from no storage.
    EXPECT_EQ(textureStore->frames[kAmmo].capacity, 3);

    const SheetFrame* frame = GetSheetFrame(kAmmo, 1);
    // Fatal on purpose: the next check dereferences the pointer.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x, 39);
    // The sheet has three frames, so index 3 is the first one past the end. The two calls with bad
    // ids use frame index 0, so that only the id can be the reason for null.
    EXPECT_EQ(GetSheetFrame(kAmmo, 3), nullptr);
    EXPECT_EQ(GetSheetFrame(kAmmo, -1), nullptr);
    EXPECT_EQ(GetSheetFrame(100, 0), nullptr);
    EXPECT_EQ(GetSheetFrame(-1, 0), nullptr);
}

// The first three fields after the name choose which resources are installed, and the rest is what
// AddTextureSheet must return, log and leave behind. Some rows are successes, for comparison.
struct SheetFailure {
    const char* name;
    bool picture;  // a good picture is present
    // When false, no atlas resource is added and the text is ignored. True with an empty text adds
    // an atlas of zero length, which is a separate case.
    bool atlasPresent;
    std::string atlas;
    bool ok;
    const char* log;
    bool textureLoaded;
    int frameCount;
};

void PrintTo(const SheetFailure& c, std::ostream* out) {
    *out << c.name;
}

// Uses WithParamInterface instead of TestWithParam because TextureSheetTest already derives from
// ::testing::Test, and a second such base would be ambiguous.
class SheetFailures : public TextureSheetTest, public ::testing::WithParamInterface<SheetFailure> {};

TEST_P(SheetFailures, LogAndStateLeftBehind) {
    const SheetFailure& c = GetParam();
    FixtureResources fixtures;
    if (c.picture) fixtures.Add(102, kPngType, SolidPng(62, 91, 0xFFFFFFFF));
    if (c.atlasPresent) fixtures.Add(101, kRawType, c.atlas);
    fixtures.Install();

    EXPECT_EQ(AddTextureSheet(kAmmo), c.ok);
    EXPECT_EQ(LogText(), c.log);
    // A non-zero name means that the texture was uploaded. It is checked apart from the return
    // value because a bad atlas fails the call yet leaves the texture loaded.
    EXPECT_EQ(textureStore->glName[kAmmo] != 0, c.textureLoaded);
    EXPECT_EQ(textureStore->frames[kAmmo].count, c.frameCount);
}

// The picture is loaded and logged before the atlas is read, so a bad atlas gives an OK line
// followed by an error line.
const char* const kAtlasError = "Add texture ammo.png: OK.\n\nAdd texture sheet ammo.png: Error!\n\n";

// A frame count of 0 does not by itself mean failure: empty_frames_is_ok returns true with none.
// The atlas errors differ from it in the return value and the second log line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetFailures,
    ::testing::Values(
        SheetFailure{"all_read", true, true, Atlas(kA + "," + kB), true,
                     "Add texture ammo.png: OK.\n\nAdd texture sheet ammo.png: OK.\n\n", true, 2},
        SheetFailure{"empty_frames_is_ok", true, true, Atlas(""), true,
                     "Add texture ammo.png: OK.\n\nAdd texture sheet ammo.png: OK.\n\n", true, 0},
        // The texture's own line only: no sheet line and no frames.
        SheetFailure{"picture_missing", false, true, Atlas(kA), false, "Add texture ammo.png: Error!\n\n",
                     false, 0},
        SheetFailure{"atlas_missing", true, false, "", false, kAtlasError, true, 0},
        SheetFailure{"atlas_empty", true, true, "", false, kAtlasError, true, 0},
        SheetFailure{"atlas_not_json", true, true, "<frames/>", false, kAtlasError, true, 0},
        SheetFailure{"atlas_without_frames", true, true, R"({"meta":{}})", false, kAtlasError, true, 0},
        SheetFailure{"frame_without_rect", true, true, Atlas(kA + R"(,{"filename":"b.png"})"), false,
                     kAtlasError, true, 0}),
    [](const ::testing::TestParamInfo<SheetFailure>& info) { return info.param.name; });

TEST_F(TextureSheetTest, SecondLoadReadsNothingAndKeepsFrames) {
    FixtureResources fixtures;
    fixtures.Add(102, kPngType, SolidPng(62, 91, 0xFFFFFFFF)).Add(101, kRawType, Atlas(kA + "," + kB));
    fixtures.Install();
    ASSERT_TRUE(AddTextureSheet(kAmmo));
    // Drops the lines of the first load, so the comparison below covers the second call alone.
    ResetLog();

    // False here does not mean that the sheet is unusable: the frames of the first load are still
    // in place. The call ends at the texture's own line and logs none for the sheet.
    EXPECT_FALSE(AddTextureSheet(kAmmo));
    EXPECT_EQ(LogText(), "Add texture ammo.png: Already exists!\n\n");
    // Still two frames: reading the atlas again would have made four, and clearing the slot would
    // have left none.
    EXPECT_EQ(Frames(textureStore->frames[kAmmo]), (std::vector<Rect>{kRectA, kRectB}));
}
}  // namespace
