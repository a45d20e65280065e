// Menu: pages by tick count, the release-triggered key table, the blinking title, and the
// version text, driven tick by tick through the keyboard seam.
#include <gtest/gtest.h>

#include "app/application.h"
#include "assets/font.h"
#include "render/render_queue.h"
#include "states/state_menu.h"
#include "tests/states/play_world.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/fixture_files.h"

namespace {
// Drives StateMenu one Step at a time and checks what it queues, paints and asks of the app. GoTo
// brings a freshly started menu to a page by counting ticks and tapping keys, and Shown turns the
// first queued texture back into a page. Requests are read from app->nextState and app->quit,
// which outlive a test, so the fixture resets them before and after each one.
enum Page { Splash, Title, Help, Story };

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        menu.Start();
    }
    void TearDown() override {
        keys.ReleaseAll();
        // Runs before ResetWorld because the release it sees may raise a play or quit request,
        // which ResetWorld then drops.
        menu.HandleInput();  // clears any latch this test left set
        ResetWorld();
    }

    void Ticks(int n) {
        for (int i = 0; i < n; i++) Step(menu);
    }
    // Holds the key for one tick and releases it in the next.
    void Tap(sf::Keyboard::Key key) {
        keys.Press(key);
        Step(menu);
        keys.Release(key);
        Step(menu);
    }
    void GoTo(Page page) {
        // Tick 100 lies well inside the splash, which lasts through 240; 241 is the first title
        // tick. Both counts assume Start has just run.
        if (page == Splash) return Ticks(100);
        Ticks(241);
        if (page == Help) Tap(sf::Keyboard::H);
        if (page == Story) Tap(sf::Keyboard::Space);
    }
    // The page's picture is the first sprite queued by the last Draw.
    int PageTexture() { return QueuedTexture(0); }
    Page Shown() {
        switch (PageTexture()) {
            case 0:
                return Splash;
            case 8:
                return Help;
            case 7:
                return Story;
            // The title alternates pictures 5 and 6, so it is the default; -1 from an empty queue
            // lands here too.
            default:
                return Title;
        }
    }

    FakeKeyboard keys;
    StateMenu menu;
};

struct KeyCase {
    const char* name;
    Page from;
    sf::Keyboard::Key key;
    Page expectPage;
    // -1 means no switch was asked for; 1 is the request that starts play.
    int expectNextState;
    bool expectQuit;
};

// MenuTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MenuKeyTable : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTable, ReleaseActsAsTheTableSays) {
    const KeyCase& c = GetParam();
    GoTo(c.from);
    ASSERT_EQ(Shown(), c.from);
    keys.Press(c.key);
    Step(menu);
    EXPECT_EQ(app->nextState, -1) << "nothing happens while the key is held";
    EXPECT_FALSE(app->quit);
    keys.Release(c.key);
    Step(menu);
    EXPECT_EQ(app->nextState, c.expectNextState);
    EXPECT_EQ(app->quit, c.expectQuit);
    // A key the splash ignores must not act later either: H is released at tick 102, and these
    // ticks lead to 302, past the start of the title at 241.
    if (c.from == Splash && c.expectNextState == -1 && !c.expectQuit) Ticks(200);  // into the title
    Step(menu);
    EXPECT_EQ(Shown(), c.expectPage);
}

// Each case's name becomes the test's suffix, as in title_h_help, so names must be unique and use
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeyTable,
    ::testing::Values(KeyCase{"splash_space_plays", Splash, sf::Keyboard::Space, Splash, 1, false},
                      KeyCase{"splash_escape_quits", Splash, sf::Keyboard::Escape, Splash, -1, true},
                      KeyCase{"splash_h_ignored_even_later", Splash, sf::Keyboard::H, Title, -1, false},
                      KeyCase{"title_space_story", Title, sf::Keyboard::Space, Story, -1, false},
                      KeyCase{"title_escape_quits", Title, sf::Keyboard::Escape, Title, -1, true},
                      KeyCase{"title_h_help", Title, sf::Keyboard::H, Help, -1, false},
                      KeyCase{"help_space_nothing", Help, sf::Keyboard::Space, Help, -1, false},
                      KeyCase{"help_escape_title", Help, sf::Keyboard::Escape, Title, -1, false},
                      KeyCase{"help_h_stays", Help, sf::Keyboard::H, Help, -1, false},
                      KeyCase{"story_space_plays", Story, sf::Keyboard::Space, Story, 1, false},
                      KeyCase{"story_escape_quits", Story, sf::Keyboard::Escape, Story, -1, true},
                      KeyCase{"story_h_ignored", Story, sf::Keyboard::H, Story, -1, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(MenuTest, SpaceReleasedInFrame100StartsPlayWithoutTitleOrStory) {
    Ticks(99);
    keys.Press(sf::Keyboard::Space);
    Step(menu);  // frame 100 sees it held
    keys.Release(sf::Keyboard::Space);
    Step(menu);
    EXPECT_EQ(app->nextState, 1);
    EXPECT_FALSE(menu.storyShown);
    EXPECT_FALSE(menu.helpShown);
    EXPECT_EQ(PageTexture(), 0);
}

// The page at the moment of release decides: the key is first seen down at tick 101, the title
// starts at 241, and the release at 261 opens help.
TEST_F(MenuTest, HHeldFromSplashIntoTitleOpensHelpOnRelease) {
    Ticks(100);
    keys.Press(sf::Keyboard::H);
    Ticks(160);  // still held when the title appears
    EXPECT_FALSE(menu.helpShown);
    keys.Release(sf::Keyboard::H);
    Step(menu);
    EXPECT_TRUE(menu.helpShown);
    EXPECT_EQ(PageTexture(), 8);
}

TEST_F(MenuTest, HReleasedDuringSplashIsForgotten) {
    Ticks(100);
    Tap(sf::Keyboard::H);
    Ticks(200);
    EXPECT_FALSE(menu.helpShown);
    EXPECT_EQ(Shown(), Title);
}

TEST_F(MenuTest, EscapeFromHelpBackToTitleThenEscapeQuits) {
    GoTo(Help);
    Tap(sf::Keyboard::Escape);
    EXPECT_FALSE(app->quit);
    EXPECT_EQ(Shown(), Title);
    Tap(sf::Keyboard::Escape);
    EXPECT_TRUE(app->quit);
}

TEST_F(MenuTest, StorySpaceAgainStartsPlay) {
    GoTo(Title);
    Tap(sf::Keyboard::Space);
    EXPECT_EQ(Shown(), Story);
    EXPECT_EQ(app->nextState, -1);
    Tap(sf::Keyboard::Space);
    EXPECT_EQ(app->nextState, 1);
}

TEST_F(MenuTest, PageByTickCount) {
    // Draw sees the count after the tick's Update: splash through 240, then the title blinks.
    struct {
        int ticks;
        // The samples sit on both sides of the picture changes, which fall on multiples of 40: 279
        // shows 5, 280 shows 6, 320 shows 5 again.
        int texture;
    } cases[] = {{1, 0}, {240, 0}, {241, 5}, {279, 5}, {280, 6}, {319, 6}, {320, 5}, {360, 6}};
    int done = 0;
    for (const auto& c : cases) {
        // The menu runs on through the list, so ticks must rise from case to case; from 241 to
        // 279, for example, 38 more are run.
        Ticks(c.ticks - done);
        done = c.ticks;
        EXPECT_EQ(menu.ticks, c.ticks);
        EXPECT_EQ(PageTexture(), c.texture) << "at tick " << c.ticks;
        EXPECT_EQ(QueuedCount(), 1);
        const DrawCommand& page = renderQueue->commands[0];
        EXPECT_EQ(page.left, 0);
        EXPECT_EQ(page.top, 0);
        EXPECT_EQ(page.right, 640);
        EXPECT_EQ(page.bottom, 480);
    }
}

TEST_F(MenuTest, StartResetsAVisitAndSetsGreyClearColour) {
    GoTo(Story);
    ResetLog();
    app->clearColor[0] = app->clearColor[1] = app->clearColor[2] = app->clearColor[3] = 0.0f;
    menu.Start();
    EXPECT_EQ(menu.ticks, 0);
    EXPECT_FALSE(menu.storyShown);
    EXPECT_FALSE(menu.helpShown);
    EXPECT_FLOAT_EQ(app->clearColor[0], 0.38f);
    EXPECT_FLOAT_EQ(app->clearColor[1], 0.38f);
    EXPECT_FLOAT_EQ(app->clearColor[2], 0.38f);
    EXPECT_FLOAT_EQ(app->clearColor[3], 1.0f);
    menu.End();
    EXPECT_EQ(LogText(), "StateMenu::Start()\n\nStateMenu::End()\n\n");
}

// "v1.1" with the fixture font: v (6 px), 1 (2 px), . (6 px), 1 (2 px), each plus a gap: 20 wide.
TEST_F(MenuTest, VersionTextBottomRightExceptOnStory) {
    const int width = TextWidth("v1.1");
    ASSERT_EQ(width, 20);
    // With width 20, x is 615 and y is 459. Ink then lies within columns 615 to 633 and rows 459
    // to 468, and column 634 is the last glyph's gap.
    const int x = 640 - width - 5;
    const int y = 480 - kFontLineHeight - 5;
    struct {
        Page page;
        bool drawn;
    } cases[] = {{Splash, true}, {Title, true}, {Help, true}, {Story, false}};
    for (const auto& c : cases) {
        // Puts the count back to zero, which GoTo needs for each new page.
        menu.Start();
        GoTo(c.page);
        Paint(menu);
        // Read after Paint has flushed, so this relies on commands keeping their slots until the
        // next Recycle.
        Rgba pageColour = kTextureColour[PageTexture()];
        EXPECT_EQ(ReadPixel(x - 1, y + 1), pageColour);
        EXPECT_EQ(ReadPixel(x, y - 1), pageColour);
        EXPECT_EQ(ReadPixel(x, y), c.drawn ? kBlack : pageColour) << "page " << c.page;
        EXPECT_EQ(ReadPixel(x, y + kGlyphHeight - 1), c.drawn ? kBlack : pageColour);
        // the second "1" ends 6 px from the right edge
        EXPECT_EQ(ReadPixel(640 - 7, y + 2), c.drawn ? kBlack : pageColour);
        EXPECT_EQ(ReadPixel(640 - 6, y + 2), pageColour);
    }
}
}  // namespace
