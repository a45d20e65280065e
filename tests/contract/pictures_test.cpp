// Contract of the committed pictures: sizes, the blinking title pair, the light corner under
// the menu's version text, the help page's meter, the score bar's tone, the shadow and the
// font page's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#include "app/sfml_compat.h"
#include "states/state_game.h"
#include "tests/contract/contract_support.h"
#include "tests/support/fixture_files.h"

namespace {
struct PictureCase {
    const char* name;
    unsigned width, height;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureSize : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureSize, DecodesAtItsContractSize) {
    const PictureCase& c = GetParam();
    sf::Image image;
    ASSERT_TRUE(LoadResourcePicture(c.name, &image)) << c.name;
    EXPECT_EQ(image.getSize().x, c.width) << c.name;
    EXPECT_EQ(image.getSize().y, c.height) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Assets, PictureSize,
    ::testing::Values(PictureCase{"kelvatune.png", 640, 480}, PictureCase{"angrypunk.png", 450, 180},
                      PictureCase{"ammo.png", 62, 91}, PictureCase{"background.png", 640, 480},
                      PictureCase{"enemies.png", 450, 180}, PictureCase{"title0.png", 640, 480},
                      PictureCase{"title1.png", 640, 480}, PictureCase{"story.png", 640, 480},
                      PictureCase{"help.png", 640, 480}, PictureCase{"shadow.png", 66, 15},
                      PictureCase{"soberguy.png", 270, 90}, PictureCase{"explosion.png", 392, 72},
                      PictureCase{"font00_0.png", 256, 256}));

// title1 is title0 without its prompt line: they differ, and only within one band of rows.
TEST(TitlePictures, DifferOnlyInThePromptLine) {
    sf::Image with, without;
    ASSERT_TRUE(LoadResourcePicture("title0.png", &with));
    ASSERT_TRUE(LoadResourcePicture("title1.png", &without));
    ASSERT_EQ(with.getSize(), without.getSize());
    int firstRow = -1, lastRow = -1;
    for (unsigned y = 0; y < with.getSize().y; y++) {
        for (unsigned x = 0; x < with.getSize().x; x++) {
            if (PixelAt(with, x, y) == PixelAt(without, x, y)) continue;
            if (firstRow < 0) firstRow = static_cast<int>(y);
            lastRow = static_cast<int>(y);
        }
    }
    ASSERT_GE(firstRow, 0) << "the title pictures are identical, so nothing blinks";
    EXPECT_LE(lastRow - firstRow, 48) << "more than one line differs between the title pictures";
}

// The menu writes "v1.1" in black near the bottom-right corner over these pages.
class VersionCorner : public ::testing::TestWithParam<const char*> {};

TEST_P(VersionCorner, IsLightEnoughForBlackText) {
    sf::Image image;
    ASSERT_TRUE(LoadResourcePicture(GetParam(), &image));
    Brightness corner = MeasureBrightness(image, 596, 457, 42, 20);
    EXPECT_GT(corner.mean, 170) << GetParam();
    EXPECT_GT(corner.minimum, 110) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(MenuPages, VersionCorner,
                         ::testing::Values("kelvatune.png", "title0.png", "title1.png", "help.png"));

// The help page pictures the Drunk-o-meter as play draws it: each bar one flat colour of the
// game's meter, and the redder bar the longer one (red when full, green when empty).
TEST(HelpPage, MeterHasTheGameColours) {
    sf::Image image;
    ASSERT_TRUE(LoadResourcePicture("help.png", &image));
    struct Fill {
        int pixels = 0;
        int left = 1 << 30, right = -1;
    };
    std::map<uint32_t, Fill> fills;  // by 0xRRGGBB, the vivid colours of the meter area
    for (unsigned y = 180; y < 260; y++) {
        for (unsigned x = 400; x < 570; x++) {
            sf::Color p = PixelAt(image, x, y);
            // The slot, the frame, the card and the captions are near grey.
            if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 120) continue;
            Fill& f = fills[static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b];
            f.pixels++;
            f.left = std::min(f.left, static_cast<int>(x));
            f.right = std::max(f.right, static_cast<int>(x));
        }
    }
    std::map<int, int> lengthByLevel;
    for (const auto& entry : fills) {
        if (entry.second.pixels < 40) continue;  // a blended edge, not a bar
        int level = 0;
        while (level <= 100 && (MeterColour(level) & 0xFFFFFFu) != entry.first) level++;
        EXPECT_LE(level, 100) << "bar colour " << std::hex << entry.first
                              << " is no meter colour of the game";
        lengthByLevel[level] = entry.second.right - entry.second.left + 1;
    }
    ASSERT_GE(lengthByLevel.size(), 2u)
        << "the page shows no full and empty meter bars in the game's colours";
    int shorter = 0;
    for (const auto& bar : lengthByLevel) {
        EXPECT_GT(bar.second, shorter)
            << "the bar of level " << bar.first << " is not longer than a greener one";
        shorter = bar.second;
    }
}

// The score bar carries white text, the black meter frame (145,5)-(251,26) and the red and
// green meter: a mid-dark tone reads under all three.
TEST(Background, ScoreBarIsMidDark) {
    sf::Image image;
    ASSERT_TRUE(LoadResourcePicture("background.png", &image));
    Brightness bar = MeasureBrightness(image, 0, 2, 640, 26);
    EXPECT_GT(bar.mean, 45);
    EXPECT_LT(bar.mean, 150);
    Brightness meter = MeasureBrightness(image, 147, 8, 103, 17);
    EXPECT_GT(meter.minimum, 40) << "the black meter frame would vanish";
    EXPECT_LT(meter.mean, 190);
    Brightness floor = MeasureBrightness(image, 0, 40, 640, 440);
    EXPECT_GT(floor.mean, 50);
}

TEST(Shadow, IsASoftDarkEllipse) {
    sf::Image image;
    ASSERT_TRUE(LoadResourcePicture("shadow.png", &image));
    sf::Color centre = PixelAt(image, 33, 7);
    EXPECT_GT(centre.a, 80);
    EXPECT_LT(centre.r + centre.g + centre.b, 3 * 80);
    for (sf::Vector2u corner :
         {sf::Vector2u(0, 0), sf::Vector2u(65, 0), sf::Vector2u(0, 14), sf::Vector2u(65, 14)})
        EXPECT_EQ(PixelAt(image, corner.x, corner.y).a, 0);
    EXPECT_LT(PixelAt(image, 2, 7).a, centre.a) << "the edge must be softer than the middle";
}

// The page is an RGBA PNG (colour type 6) of white glyphs whose coverage is the alpha.
TEST(FontPage, IsRgbaWithWhiteGlyphs) {
    std::vector<unsigned char> bytes = ReadFileBytes(SourcePath("resources/font00_0.png"));
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
    sf::Image page;
    ASSERT_TRUE(page.loadFromMemory(bytes.data(), bytes.size()));
    int covered = 0;
    for (unsigned y = 0; y < page.getSize().y; y++) {
        for (unsigned x = 0; x < page.getSize().x; x++) {
            sf::Color c = PixelAt(page, x, y);
            if (c.a == 0) continue;
            covered++;
            ASSERT_TRUE(c.r == 255 && c.g == 255 && c.b == 255) << "pixel " << x << "," << y;
        }
    }
    EXPECT_GT(covered, 1000);
}
}  // namespace
