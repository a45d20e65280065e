// Display choice, scale, viewport and the log lines they write.
#include "app/display_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "app/sfml_compat.h"
#include "tests/support/fixture_files.h"

namespace {
// The modes in these tables stand for a display's own list, which it can show by definition.
bool AnyModeShows(const sf::VideoMode&) {
    return true;
}
// Stands for a display that refuses every listed mode, so a choice made with it has to fall back
// to a window however good the list is.
bool NothingShows(const sf::VideoMode&) {
    return false;
}

// One row of the table: the desktop and the mode list go in, and the fields from fullscreen on are
// the expected results. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct DisplayCase {
    const char* name;
    sf::VideoMode desktop;
    std::vector<sf::VideoMode> modes;
    bool fullscreen;
    int width, height;
    // The smaller of width / 640 and height / 480, so the whole logical screen fits: 1920 x 1080
    // gives min(3, 2.25) = 2.25.
    float scale;
    // The scaled logical screen, centred in the real one: at 2.25 it is 1440 wide, which leaves
    // (1920 - 1440) / 2 = 240 at the left.
    Viewport viewport;
};

class DisplayChoiceTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayChoiceTest, ChoosesModeScaleAndViewport) {
    const DisplayCase& d = GetParam();
    ResetLog();
    DisplayChoice c = ChooseDisplayMode(d.desktop, d.modes, AnyModeShows);
    EXPECT_EQ(c.fullscreen, d.fullscreen);
    EXPECT_EQ(c.screenWidth, d.width);
    EXPECT_EQ(c.screenHeight, d.height);
    // The logical size is the same in every row, even where the window is smaller than 640 x 480;
    // only the scale adapts.
    EXPECT_EQ(c.logicalWidth, 640);
    EXPECT_EQ(c.logicalHeight, 480);
    // The tolerance covers rows written with rounded decimals, such as 0.8333 for 400 / 480.
    EXPECT_NEAR(c.scale, d.scale, 1e-4);

    // The viewport is computed from the choice just made, not from the row's numbers, so this also
    // checks that the two functions fit together.
    Application record;
    record.screenWidth = c.screenWidth;
    record.screenHeight = c.screenHeight;
    record.logicalWidth = c.logicalWidth;
    record.logicalHeight = c.logicalHeight;
    record.scale = c.scale;
    Viewport v = ComputeViewport(&record);
    EXPECT_EQ(v.x, d.viewport.x);
    EXPECT_EQ(v.y, d.viewport.y);
    EXPECT_EQ(v.width, d.viewport.width);
    EXPECT_EQ(v.height, d.viewport.height);
}

const std::vector<sf::VideoMode> kHd = {MakeVideoMode(1920, 1080, 32), MakeVideoMode(1280, 720, 32)};
// No entry is both 32 bpp and at least 640 x 480: the first two fail on depth, the last on size.
const std::vector<sf::VideoMode> kUnsuitable = {MakeVideoMode(1920, 1080, 16), MakeVideoMode(800, 600, 16),
                                                MakeVideoMode(320, 240, 32)};

// The rows cover bars at the sides, bars above and below (1280 x 1024 scales by 2 to 960 lines,
// leaving 32 at the top) and the window fallback. That window is 640 x 480 where the desktop has
// room, else the desktop's size. At 600 x 400 the picture is 533.33 wide and the fraction is
// dropped.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayChoiceTest,
                         ::testing::Values(DisplayCase{"largest_32bit_mode",
                                                       MakeVideoMode(1920, 1080, 32),
                                                       kHd,
                                                       true,
                                                       1920,
                                                       1080,
                                                       2.25f,
                                                       {240, 0, 1440, 1080}},
                                           DisplayCase{"only_unsuitable_modes",
                                                       MakeVideoMode(1920, 1080, 24),
                                                       kUnsuitable,
                                                       false,
                                                       640,
                                                       480,
                                                       1.0f,
                                                       {0, 0, 640, 480}},
                                           DisplayCase{"sxga_fullscreen",
                                                       MakeVideoMode(1280, 1024, 32),
                                                       {MakeVideoMode(1280, 1024, 32)},
                                                       true,
                                                       1280,
                                                       1024,
                                                       2.0f,
                                                       {0, 32, 1280, 960}},
                                           DisplayCase{"no_modes_large_desktop",
                                                       MakeVideoMode(800, 600, 32),
                                                       {},
                                                       false,
                                                       640,
                                                       480,
                                                       1.0f,
                                                       {0, 0, 640, 480}},
                                           DisplayCase{"no_modes_small_desktop",
                                                       MakeVideoMode(600, 400, 32),
                                                       {},
                                                       false,
                                                       600,
                                                       400,
                                                       0.8333f,
                                                       {33, 0, 533, 400}}),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });
}  // namespace

TEST(DisplayChoice, LogsEveryModeThenTheChoice) {
    ResetLog();
    ChooseDisplayMode(MakeVideoMode(1920, 1080, 24), kUnsuitable, AnyModeShows);
    // Compares the whole log, so rejected modes must be listed too, and the order, spacing and
    // blank lines are all fixed.
    EXPECT_EQ(LogText(),
              "Available fullscreen modes:\n"
              "1920 x 1080  16 bpp\n"
              "800 x 600  16 bpp\n"
              "320 x 240  32 bpp\n"
              "\n"
              "Video mode selected: 640 x 480\n"
              "Logical screen: 640 x 480\n"
              "Scale factor: 1.000000\n\n");
}

TEST(DisplayChoice, LogsMissingModeList) {
    ResetLog();
    DisplayChoice c = ChooseDisplayMode(MakeVideoMode(800, 600, 24), {}, AnyModeShows);
    EXPECT_EQ(c.bitsPerPixel, 24);  // the window takes the desktop's depth
    // rfind with position 0 can match only at the very start, making this a prefix test; the lines
    // after the selected mode are left open.
    EXPECT_EQ(LogText().rfind("No fullscreen modes available!\n\nVideo mode selected: 640 x 480\n", 0), 0u);
}

TEST(DisplayChoice, ListsChosenModeOnceAndKeepsTheFirstFit) {
    ResetLog();
    DisplayChoice c = ChooseDisplayMode(MakeVideoMode(1920, 1080, 32), kHd, AnyModeShows);
    EXPECT_EQ(c.bitsPerPixel, 32);
    std::string log = LogText();
    // The text spans both modes and the blank line that ends the list, so the chosen mode cannot
    // be repeated after them.
    EXPECT_NE(log.find("1920 x 1080  32 bpp\n1280 x 720  32 bpp\n\n"), std::string::npos);
    EXPECT_NE(log.find("Scale factor: 2.250000\n\n"), std::string::npos);
}

TEST(DisplayChoice, ModeTheDisplayRejectsIsNotChosen) {
    ResetLog();
    // Same desktop and list as in the test above; only the predicate differs, so the fallback to a
    // window comes from its refusal.
    DisplayChoice c = ChooseDisplayMode(MakeVideoMode(1920, 1080, 32), kHd, NothingShows);
    EXPECT_FALSE(c.fullscreen);
    EXPECT_EQ(c.screenWidth, 640);
    EXPECT_EQ(c.screenHeight, 480);
}
