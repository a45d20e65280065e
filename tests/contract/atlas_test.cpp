// Contract of the committed sprite sheets: frame names, order and rectangles read through the
// game's atlas reader, unrotated and untrimmed frames inside their picture, no overlaps, and
// characters standing centred with their feet where the ground shadow is drawn.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/ptr_array.h"
#include "app/sfml_compat.h"
#include "assets/texture_sheet.h"
#include "tests/contract/contract_support.h"
#include "tests/support/fixture_files.h"

namespace {
// One expected frame, with its top-left corner and size in picture pixels. The tests compare these
// field by field with what the atlas reader returns.
struct Rect {
    std::string name;
    int x, y, w, h;
};

// Lays the names out left to right, then down, in 90 px cells. With 5 per row, index 7 lands in
// column 2 of row 1, so its corner is x 180, y 90. perRow is a divisor and must not be zero.
std::vector<Rect> Grid(const std::vector<std::string>& names, int perRow) {
    std::vector<Rect> rects;
    for (size_t i = 0; i < names.size(); i++)
        rects.push_back(
            {names[i], static_cast<int>(i % perRow) * 90, static_cast<int>(i / perRow) * 90, 90, 90});
    return rects;
}

struct SheetCase {
    const char* atlas;
    const char* picture;
    std::vector<Rect> frames;
};

// The order inside each list matters, because expected and read frames are paired by index. It is
// the order of the atlas entries, not of their places in the picture: in the ammo sheet,
// can_ammo.png at y 31 comes after bottle_broken_ammo.png at y 62.
std::vector<SheetCase> Sheets() {
    return {
        {"angrypunk.json", "angrypunk.png",
         Grid({"angry-punk-back-hit.png", "angry-punk-back-still.png", "angry-punk-back-walk-1.png",
               "angry-punk-back-walk-2.png", "angry-punk-front-still.png", "angry-punk-front-walk-1.png",
               "angry-punk-front-walk-2.png", "angry-punk-side-still.png", "angry-punk-side-walk-1.png",
               "angry-punk-side-walk-2.png"},
              5)},
        {"ammo.json",
         "ammo.png",
         {{"bottle_6PACK_ammo.png", 0, 0, 39, 31},
          {"bottle_ammo.png", 39, 0, 13, 31},
          {"bottle_broken_ammo.png", 0, 62, 31, 13},
          {"can_ammo.png", 0, 31, 14, 31},
          {"can_broken_ammo.png", 14, 31, 25, 31},
          {"enemy_glasses_ammo.png", 0, 75, 37, 16},
          {"enemy_moustache_ammo.png", 31, 62, 31, 9}}},
        {"enemies.json", "enemies.png",
         Grid({"evilbucks-explode.png", "evilbucks-eyes-down.png", "evilbucks-eyes-left.png",
               "evilbucks-eyes-right.png", "evilbucks-eyes-up.png", "evilbucks-eyes.png",
               "hipster-broccoli-explode.png", "hipster-broccoli-move-1.png", "hipster-broccoli-move-2.png"},
              5)},
        {"soberguy.json", "soberguy.png",
         Grid({"sober-nice-guy-front.png", "sober-nice-guy-side-walk1.png", "sober-nice-guy-side-walk2.png"},
              3)},
        {"explosion.json",
         "explosion.png",
         {{"explosion1.png", 0, 0, 55, 72},
          {"explosion2.png", 55, 0, 58, 72},
          {"explosion3.png", 113, 0, 62, 72},
          {"explosion4.png", 175, 0, 69, 72},
          {"explosion5.png", 244, 0, 75, 72},
          {"explosion6.png", 319, 0, 73, 72}}},
    };
}

// Returns copies of the frames in atlas order. An unreadable file or a refused atlas gives an
// empty vector instead of a failure here; the size check in FramesMatchTheirNamesAndRectangles is
// what reports it.
std::vector<SheetFrame> ReadFrames(const char* atlas) {
    std::vector<unsigned char> bytes = ReadFileBytes(SourcePath(std::string("resources/") + atlas));
    PtrArray list;
    std::vector<SheetFrame> frames;
    if (!bytes.empty() && ReadAtlas(bytes.data(), bytes.size(), &list)) {
        for (int i = 0; i < list.count; i++) {
            SheetFrame* frame = static_cast<SheetFrame*>(list.Get(i));
            frames.push_back(*frame);
            // The list hands out pointers to heap frames that belong to this function, so each one
            // is freed once its copy is stored.
            delete frame;
        }
    }
    list.Release();
    return frames;
}

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const SheetCase& c, std::ostream* os) {
    *os << c.atlas;
}

class Sheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(Sheet, FramesMatchTheirNamesAndRectangles) {
    const SheetCase& c = GetParam();
    std::vector<SheetFrame> frames = ReadFrames(c.atlas);
    // Stops the test on a different count, since the loop indexes c.frames with positions from the
    // frames read.
    ASSERT_EQ(frames.size(), c.frames.size()) << c.atlas;
    for (size_t i = 0; i < frames.size(); i++) {
        const Rect& want = c.frames[i];
        EXPECT_STREQ(frames[i].name, want.name.c_str()) << c.atlas << " frame " << i;
        EXPECT_EQ(frames[i].x, want.x) << want.name;
        EXPECT_EQ(frames[i].y, want.y) << want.name;
        EXPECT_EQ(frames[i].w, want.w) << want.name;
        EXPECT_EQ(frames[i].h, want.h) << want.name;
    }
}

TEST_P(Sheet, FramesLieInsideThePictureWithoutOverlapping) {
    const SheetCase& c = GetParam();
    sf::Image picture;
    ASSERT_TRUE(LoadResourcePicture(c.picture, &picture));
    const int width = static_cast<int>(picture.getSize().x), height = static_cast<int>(picture.getSize().y);
    std::vector<SheetFrame> frames = ReadFrames(c.atlas);
    for (size_t i = 0; i < frames.size(); i++) {
        const SheetFrame& f = frames[i];
        // Far edges are exclusive, so a frame may end exactly at the picture's border:
        // explosion6.png ends at 319 + 73 = 392 and needs a picture at least 392 px wide.
        EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= width && f.y + f.h <= height)
            << f.name << " leaves its " << width << " x " << height << " picture";
        for (size_t j = i + 1; j < frames.size(); j++) {
            const SheetFrame& g = frames[j];
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching edges pass: bottle_6PACK_ammo.png ends at x 39, where bottle_ammo.png
            // begins.
            bool apart = f.x + f.w <= g.x || g.x + g.w <= f.x || f.y + f.h <= g.y || g.y + g.h <= f.y;
            EXPECT_TRUE(apart) << f.name << " overlaps " << g.name;
        }
    }
}

TEST_P(Sheet, EveryFrameHasArtAndNothingLiesOutsideTheFrames) {
    const SheetCase& c = GetParam();
    sf::Image picture;
    ASSERT_TRUE(LoadResourcePicture(c.picture, &picture));
    std::vector<SheetFrame> frames = ReadFrames(c.atlas);
    // One flag per picture pixel, row by row, at index y * width + x.
    std::vector<bool> inFrame(picture.getSize().x * picture.getSize().y, false);
    for (const SheetFrame& f : frames) {
        EXPECT_TRUE(PaintedBounds(picture, f.x, f.y, f.w, f.h, 128).found) << f.name << " is empty";
        for (int y = f.y; y < f.y + f.h; y++)
            for (int x = f.x; x < f.x + f.w; x++) inFrame[y * picture.getSize().x + x] = true;
    }
    for (unsigned y = 0; y < picture.getSize().y; y++) {
        for (unsigned x = 0; x < picture.getSize().x; x++) {
            if (!inFrame[y * picture.getSize().x + x]) {
                // Stricter than the art check above: outside the frames even alpha 1 fails. ASSERT
                // ends the test at the first stray pixel instead of reporting every one.
                ASSERT_EQ(PixelAt(picture, x, y).a, 0) << x << "," << y;
            }
        }
    }
}

// The game ignores these members, but the atlas form promises whole, upright frames.
TEST_P(Sheet, FramesAreUnrotatedAndUntrimmed) {
    const SheetCase& c = GetParam();
    std::string text = ReadFileText(SourcePath(std::string("resources/") + c.atlas));
    cJSON* root = cJSON_Parse(text.c_str());
    ASSERT_NE(root, nullptr);
    cJSON* frames = cJSON_GetObjectItem(root, "frames");
    ASSERT_TRUE(cJSON_IsArray(frames));
    for (int i = 0; i < cJSON_GetArraySize(frames); i++) {
        cJSON* frame = cJSON_GetArrayItem(frames, i);
        // cJSON_IsFalse also answers false for a null item, so a missing member fails just like a
        // true one.
        EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(frame, "rotated"))) << c.atlas << " frame " << i;
        EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(frame, "trimmed"))) << c.atlas << " frame " << i;
        cJSON* rect = cJSON_GetObjectItem(frame, "frame");
        cJSON* source = cJSON_GetObjectItem(frame, "sourceSize");
        ASSERT_NE(rect, nullptr);
        ASSERT_NE(source, nullptr);
        // Equal source and frame sizes confirm that no border was cut off, independently of the
        // "trimmed" flag.
        EXPECT_EQ(cJSON_GetObjectItem(source, "w")->valueint, cJSON_GetObjectItem(rect, "w")->valueint);
        EXPECT_EQ(cJSON_GetObjectItem(source, "h")->valueint, cJSON_GetObjectItem(rect, "h")->valueint);
    }
    cJSON_Delete(root);
}

INSTANTIATE_TEST_SUITE_P(Assets, Sheet, ::testing::ValuesIn(Sheets()),
                         [](const ::testing::TestParamInfo<SheetCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so the extension is cut off: "ammo.png" becomes
                             // "ammo". Picture names must therefore differ before their first dot.
                             std::string name = info.param.picture;
                             return name.substr(0, name.find('.'));
                         });

// Characters are drawn centred on their position with the ground shadow 38 px lower, so in
// a 90 x 90 frame the feet stand near y 83 and the figure is centred across the frame.
struct StanderCase {
    const char* atlas;
    const char* picture;
    // Indices into the atlas order. Frames that show no standing figure are left out, such as the
    // explode frames 0 and 6 of enemies.json.
    std::vector<int> frames;
};

void PrintTo(const StanderCase& c, std::ostream* os) {
    *os << c.atlas;
}

class Stander : public ::testing::TestWithParam<StanderCase> {};

TEST_P(Stander, FeetMeetTheShadowAndTheFigureIsCentred) {
    const StanderCase& c = GetParam();
    sf::Image picture;
    ASSERT_TRUE(LoadResourcePicture(c.picture, &picture));
    std::vector<SheetFrame> frames = ReadFrames(c.atlas);
    for (int index : c.frames) {
        ASSERT_LT(index, static_cast<int>(frames.size()));
        const SheetFrame& f = frames[index];
        InkBounds ink = PaintedBounds(picture, f.x, f.y, f.w, f.h, 128);
        ASSERT_TRUE(ink.found) << f.name;
        // Ink bounds are in picture coordinates, so the frame's corner is subtracted. In a frame
        // at y 90, lowest ink at 173 gives 83, which is the centre 45 plus the shadow's 38; the
        // limits allow 3 px either way.
        int feet = ink.bottom - f.y;
        // For a frame at x 180 with ink from 200 to 249, this is 224 - 180 = 44, inside the
        // accepted 37 to 53.
        int middle = (ink.left + ink.right) / 2 - f.x;
        EXPECT_GE(feet, 80) << f.name;
        EXPECT_LE(feet, 86) << f.name;
        EXPECT_NEAR(middle, 45, 8) << f.name;
        // Both bounds are inclusive, so a difference of 60 means at least 61 rows from top to
        // bottom.
        EXPECT_GE(ink.bottom - ink.top, 60) << f.name << " is too small";
        EXPECT_GT(ink.top, f.y) << f.name << " touches the top of its frame";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Stander,
    ::testing::Values(StanderCase{"angrypunk.json", "angrypunk.png", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      StanderCase{"enemies.json", "enemies.png", {1, 2, 3, 4, 5, 7, 8}},
                      StanderCase{"soberguy.json", "soberguy.png", {0, 1, 2}}));

// Explosion frames of different widths are drawn centred, so each ball sits in the middle.
TEST(Explosion, EachFrameIsCentredInItsRectangle) {
    sf::Image picture;
    ASSERT_TRUE(LoadResourcePicture("explosion.png", &picture));
    for (const SheetFrame& f : ReadFrames("explosion.json")) {
        // The threshold is lower than the 128 used for characters, so fainter pixels of the blast
        // count towards its extent too.
        InkBounds ink = PaintedBounds(picture, f.x, f.y, f.w, f.h, 40);
        ASSERT_TRUE(ink.found) << f.name;
        // Dividing by 2.0 keeps half pixels. Ink filling a 55 px wide frame spans 0 to 54, so its
        // middle is 27 against 27.5, well within the tolerance of 2.
        EXPECT_NEAR((ink.left + ink.right) / 2.0 - f.x, f.w / 2.0, 2) << f.name;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0 - f.y, f.h / 2.0, 2) << f.name;
    }
}
}  // namespace
