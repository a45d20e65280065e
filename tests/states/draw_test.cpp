// Play-field drawing and heads-up display: the sorted draw list, the queue order of
// background, shadows, pictures and icons, the meter read from pixels, and the texts.
#include <SFML/OpenGL.hpp>
#include <algorithm>
#include <vector>

#include "app/application.h"
#include "assets/font.h"
#include "assets/texture_sheet.h"
#include "render/animation_store.h"
#include "render/line.h"
#include "render/render_queue.h"
#include "tests/states/game_fixture.h"

namespace {
class DrawTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RemoveEnemies();
    }
    Object* Entry(int i) { return static_cast<Object*>(game->drawList.Get(i)); }
    void Queue() {
        Recycle();
        game->Draw();
    }
};

TEST_F(DrawTest, PlayerAloneGivesBackgroundShadowPictureAndIcons) {
    Queue();
    ASSERT_EQ(game->drawList.count, 1);
    EXPECT_EQ(Entry(0), &game->player);
    std::vector<int> textures;
    for (int i = 0; i < QueuedCount(); i++) textures.push_back(QueuedTexture(i));
    EXPECT_EQ(textures, (std::vector<int>{3, 9, 1, 2, 2}));
    const DrawCommand& background = renderQueue->commands[0];
    EXPECT_EQ(background.left, 0);
    EXPECT_EQ(background.top, 0);
    EXPECT_EQ(background.right, 640);
    const DrawCommand& shadow = renderQueue->commands[1];
    EXPECT_EQ(shadow.x, 320);
    EXPECT_EQ(shadow.y, 278);
    struct {
        int slot, x, frame;
    } icons[] = {{3, 410, 2}, {4, 505, 4}};
    for (const auto& icon : icons) {
        const DrawCommand& c = renderQueue->commands[icon.slot];
        const SheetFrame* f = GetSheetFrame(2, icon.frame);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(c.x, icon.x);
        EXPECT_EQ(c.y, 13);
        EXPECT_EQ(c.srcX, f->x);
        EXPECT_EQ(c.srcY, f->y);
        EXPECT_EQ(c.width, f->w);
        EXPECT_EQ(c.height, f->h);
        EXPECT_EQ(c.anchor, 8);
        EXPECT_EQ(c.colour, 0xFFFFFFFFu);
    }
}

TEST_F(DrawTest, DrawListIsSortedByYStablyWithThePlayerFirst) {
    game->player.SetPosition(320.0f, 240.0f);
    Enemy* atPlayer = AddEnemy(100.0f, 240.0f);
    Enemy* high = AddEnemy(200.0f, 99.0f);
    Enemy* low = AddEnemy(300.0f, 101.0f);
    Enemy* atPlayer2 = AddEnemy(400.0f, 240.0f);
    Enemy* above = AddEnemy(500.0f, 239.9f);
    Shot* can = AddShot(CanPickup, 50.0f, 100.0f);  // drawn at y 130, sorted at 100
    Shot* level = AddShot(DroppedCan, 60.0f, 240.0f);
    Explosion* boom = new Explosion();
    boom->SetPosition(70.0f, 240.0f);
    game->explosions.Push(boom);
    Queue();
    std::vector<Object*> expected = {high, can, low, above, &game->player, atPlayer, atPlayer2, level, boom};
    ASSERT_EQ(game->drawList.count, static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); i++) EXPECT_EQ(Entry(static_cast<int>(i)), expected[i]) << i;
}

TEST_F(DrawTest, ShadowsComeBeforeEveryPictureAndDeadObjectsStayListed) {
    AddEnemy(100.0f, 400.0f);
    Enemy* dying = AddEnemy(200.0f, 50.0f);
    dying->dying = true;
    Shot* used = AddShot(BottlePickup, 10.0f, 10.0f);
    used->dead = true;
    Queue();
    EXPECT_EQ(game->drawList.count, 4);
    // background, shadows of the player and the living enemy, then the pictures.
    std::vector<int> textures;
    for (int i = 0; i < QueuedCount(); i++) textures.push_back(QueuedTexture(i));
    ASSERT_GE(textures.size(), 3u);
    EXPECT_EQ(textures[0], 3);
    EXPECT_EQ(textures[1], 9);
    EXPECT_EQ(textures[2], 9);
    for (size_t i = 3; i < textures.size(); i++) EXPECT_NE(textures[i], 9) << i;
    EXPECT_EQ(textures.back(), 2);
}

TEST_F(DrawTest, DrawListGrowsByItsStep) {
    for (int i = 0; i < 25; i++) AddEnemy(static_cast<float>(20 * i), static_cast<float>(400 - i));
    Queue();
    EXPECT_EQ(game->drawList.count, 26);
    EXPECT_EQ(game->drawList.capacity, 30);
    for (int i = 1; i < game->drawList.count; i++) EXPECT_LE(Entry(i - 1)->y, Entry(i)->y);
    Queue();  // rebuilt, not appended
    EXPECT_EQ(game->drawList.count, 26);
}

// Thousands of objects on a few heights: the list is ordered by y, and objects at the same height
// keep the order player, enemies, shots, explosions, each in list order.
TEST_F(DrawTest, LargeDrawListIsSortedStably) {
    std::vector<Object*> collected = {&game->player};
    for (int i = 0; i < 3000; i++)
        collected.push_back(AddEnemy(static_cast<float>(i % 640), (i * 7919) % 23 * 20.0f));
    for (int i = 0; i < 300; i++) collected.push_back(AddShot(CanPickup, 10.0f, (i * 31) % 23 * 20.0f));
    std::vector<Object*> expected = collected;
    std::stable_sort(expected.begin(), expected.end(), [](Object* a, Object* b) { return a->y < b->y; });
    for (int frame = 0; frame < 2; frame++) {  // the second frame reuses the storage of the first
        Queue();
        ASSERT_EQ(game->drawList.count, static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); i++) ASSERT_EQ(Entry(static_cast<int>(i)), expected[i]) << i;
    }
}

// The lower of two overlapping characters covers the higher one, whatever the list order.
TEST_F(DrawTest, LowerObjectCoversHigherOne) {
    struct {
        float playerY, enemyY;
        int onTop;  // texture id seen where they overlap
    } cases[] = {{299.9f, 300.0f, 4}, {300.0f, 299.9f, 1}, {300.0f, 300.0f, 4}};
    for (const auto& c : cases) {
        RemoveEnemies();
        game->player.SetPosition(320.0f, c.playerY);
        AddEnemy(330.0f, c.enemyY);
        Paint(*game);
        EXPECT_EQ(ReadPixel(325, 290), kTextureColour[c.onTop]) << c.playerY << " vs " << c.enemyY;
        EXPECT_EQ(ReadPixel(280, 290), kTextureColour[1]);
        EXPECT_EQ(ReadPixel(370, 290), kTextureColour[4]);
    }
}

struct MeterCase {
    int level;
    int barEnd;  // last bar pixel is barEnd - 1
    Rgba colour;
};

class Meter : public DrawTest, public ::testing::WithParamInterface<MeterCase> {};

// Where this GL puts a DrawLine point given at (x, y), as an offset in pixels, so that the
// frame test checks the coordinates the overlay passes rather than the rasterizer's rounding.
struct Offset {
    int dx, dy;
};

Offset PointLanding() {
    ClearForSprites();
    DrawLine(600, 400, 600, 400, static_cast<int>(0xFFFFFFFFu));
    for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
            if (ReadPixel(600 + dx, 400 + dy) == kWhite) return {dx, dy};
        }
    }
    return {99, 99};
}

TEST_P(Meter, BarLengthAndColourFollowTheLevel) {
    const MeterCase& c = GetParam();
    const Offset o = PointLanding();
    ASSERT_NE(o.dx, 99);
    game->player.drunkLevel = c.level;
    Paint(*game);
    const Rgba background = kTextureColour[3];
    for (int y : {6, 15, 24}) {
        EXPECT_EQ(ReadPixel(146, y), c.colour) << "y " << y;
        EXPECT_EQ(ReadPixel(c.barEnd - 1, y), c.colour) << "y " << y;
        EXPECT_EQ(ReadPixel(c.barEnd, y), background) << "y " << y;
    }
    EXPECT_FALSE(ReadPixel(146, 5) == c.colour);
    EXPECT_FALSE(ReadPixel(146, 25) == c.colour);
    // The frame: black lines from (145, 5) to (251, 26), one pixel thick.
    for (int y : {8, 15, 22}) {
        EXPECT_EQ(ReadPixel(145 + o.dx, y), kBlack) << y;
        EXPECT_EQ(ReadPixel(251 + o.dx, y), kBlack) << y;
        EXPECT_EQ(ReadPixel(144 + o.dx, y), background) << y;
        EXPECT_EQ(ReadPixel(252 + o.dx, y), background) << y;
    }
    for (int x : {150, 200, 240}) {
        EXPECT_EQ(ReadPixel(x, 5 + o.dy), kBlack) << x;
        EXPECT_EQ(ReadPixel(x, 26 + o.dy), kBlack) << x;
        EXPECT_EQ(ReadPixel(x, 4 + o.dy), background) << x;
        EXPECT_EQ(ReadPixel(x, 27 + o.dy), background) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Meter,
                         ::testing::Values(MeterCase{100, 250, {255, 0, 0, 255}},
                                           MeterCase{50, 198, {127, 128, 0, 255}},
                                           MeterCase{37, 185, {94, 161, 0, 255}},
                                           MeterCase{1, 148, {2, 253, 0, 255}},
                                           MeterCase{0, 147, {0, 255, 0, 255}}));

// With the fixture font the label is 98 px wide and each space 9, so the score's digits
// begin at 5 + TextWidth("Drunk-o-meter:" + 18 spaces + "score: ") = 316.
TEST_F(DrawTest, TextsShowScoreAndCountsWithADropShadow) {
    const char* prefix = "Drunk-o-meter:                  score: ";
    const int scoreX = 5 + TextWidth(prefix);
    ASSERT_EQ(scoreX, 316);
    struct {
        int score, bottles, cans;
        const char *scoreText, *bottleText, *canText;
    } cases[] = {{1250, 7, 12, "1250", "7", "12"}, {0, 0, 0, "0", "0", "0"}, {50, 106, 3, "50", "106", "3"}};
    for (const auto& c : cases) {
        game->score = c.score;
        game->bottles = c.bottles;
        game->cans = c.cans;
        Paint(*game);
        EXPECT_EQ(ReadDigits(scoreX, 6, kWhite), c.scoreText);
        EXPECT_EQ(ReadDigits(435, 6, kWhite), c.bottleText);
        EXPECT_EQ(ReadDigits(525, 6, kWhite), c.canText);
        // The black copy is two rows lower: its last rows show below the white text.
        EXPECT_EQ(ReadDigits(scoreX, 5 + kGlyphHeight + 1, kBlack), c.scoreText);
        EXPECT_EQ(ReadDigits(525, 5 + kGlyphHeight + 1, kBlack), c.canText);
        EXPECT_EQ(ReadPixel(scoreX, 4), kTextureColour[3]);
    }
    // The label starts at x 5: "D" is a 6-pixel block.
    EXPECT_EQ(ReadPixel(5, 6), kWhite);
    EXPECT_EQ(ReadPixel(4, 6), kTextureColour[3]);
    EXPECT_EQ(ReadPixel(10, 6), kWhite);
    EXPECT_EQ(ReadPixel(11, 6), kTextureColour[3]);
}

TEST_F(DrawTest, OverlayLeavesTheGlFlagsAsItFoundThem) {
    for (bool on : {true, false}) {
        Paint(*game);
        if (on) {
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_LIGHTING);
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_LIGHTING);
        }
        game->DrawOverlay();
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), on ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), on ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), on ? GL_TRUE : GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
    }
}
}  // namespace
