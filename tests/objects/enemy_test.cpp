// Enemies: their kind from rand(), age and dying countdown, and the frame they queue by kind,
// direction, age and the dying blink.
#include "objects/enemy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/objects/object_fixture.h"

namespace {
// The cases that look at queued drawing use this fixture; those that only check an enemy's fields
// are plain tests under EnemyState.
class EnemyTest : public ObjectTest {};

TEST(EnemyState, ConstructionDrawsTheKindFromRand) {
    // The same seed is set twice, first to record 40 draws and then to replay them through the
    // constructor. This holds only while construction calls rand() exactly once; a second call
    // would put every later enemy out of step.
    std::srand(1234);
    int expectedKinds[40];
    for (int& k : expectedKinds) k = std::rand() % 2;
    std::srand(1234);
    int kinds[2] = {0, 0};
    for (int expected : expectedKinds) {
        Enemy enemy;
        EXPECT_EQ(enemy.kind, expected);
        kinds[enemy.kind]++;
        EXPECT_EQ(enemy.hitPoints, 20);
        EXPECT_EQ(enemy.age, 0);
        EXPECT_FALSE(enemy.dead);
        EXPECT_FALSE(enemy.dying);
        EXPECT_EQ(enemy.dyingTicks, 0);
        EXPECT_EQ(enemy.direction, None);
        EXPECT_EQ(enemy.halfWidth, 25.0f);
        EXPECT_EQ(enemy.halfHeight, 3.0f);
    }
    // Both kinds must turn up, or the match above would have covered only one of them.
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
}

TEST(EnemyState, InitResetsEverythingButTheKind) {
    Enemy enemy;
    // Each value set here differs from its reset value, so a field that Init skips shows up below.
    enemy.kind = 1;
    enemy.SetPosition(5, 6);
    enemy.SetDirection(Up);
    enemy.dying = true;
    enemy.dead = true;
    enemy.dyingTicks = 7;
    enemy.age = 33;
    enemy.Init();
    EXPECT_EQ(enemy.kind, 1);
    // Init leaves 0 hit points where construction gives 20, so an enemy reset this way is not the
    // same as a new one.
    EXPECT_EQ(enemy.hitPoints, 0);
    EXPECT_EQ(enemy.age, 0);
    EXPECT_FALSE(enemy.dead);
    EXPECT_FALSE(enemy.dying);
    EXPECT_EQ(enemy.dyingTicks, 0);
    EXPECT_EQ(enemy.direction, None);
    EXPECT_EQ(enemy.x, 0.0f);
    EXPECT_EQ(enemy.halfWidth, 25.0f);
    EXPECT_EQ(enemy.halfHeight, 3.0f);
}

TEST(EnemyState, DiesExactlySixtyUpdatesAfterTheHitAndThenFreezes) {
    Enemy enemy;
    enemy.Update();
    EXPECT_EQ(enemy.age, 1);
    enemy.dying = true;
    enemy.dyingTicks = 60;
    // Updates 1 to 59 leave the enemy alive and the 60th kills it. Age goes on counting meanwhile:
    // 1 before the hit plus 60 gives 61.
    for (int i = 1; i < 60; i++) {
        enemy.Update();
        ASSERT_FALSE(enemy.dead) << "update " << i;
    }
    enemy.Update();
    EXPECT_TRUE(enemy.dead);
    EXPECT_EQ(enemy.age, 61);
    EXPECT_EQ(enemy.dyingTicks, 0);
    for (int i = 0; i < 5; i++) enemy.Update();
    EXPECT_EQ(enemy.age, 61);
    EXPECT_EQ(enemy.dyingTicks, 0);
    EXPECT_TRUE(enemy.dead);
}

TEST(EnemyState, AliveEnemyNeverDiesByItself) {
    Enemy enemy;
    // The countdown is already 0 here, so reaching 0 must kill only an enemy that is dying.
    for (int i = 0; i < 200; i++) enemy.Update();
    EXPECT_FALSE(enemy.dead);
    EXPECT_EQ(enemy.age, 200);
}

struct FrameCase {
    const char* name;
    int kind;
    // A plain int, so that a case can pass a value outside the named directions, such as 6.
    int direction;
    bool dying;
    int age;
    int sheetIndex;  // -1: nothing queued
};

TEST_F(EnemyTest, QueuesTheFrameForKindDirectionAgeAndBlink) {
    // Kind 1 ignores direction and swaps frames every five ages: 9 / 5 is odd and gives 8, 10 / 5
    // is even and gives 7. A dying enemy shows only while age % 10 is 5 or more, so 12 is hidden
    // and 15 is drawn.
    const FrameCase cases[] = {
        {"cup_up", 0, Up, false, 0, 4},
        {"cup_right", 0, Right, false, 3, 3},
        {"cup_down", 0, Down, false, 7, 1},
        {"cup_left", 0, Left, false, 12, 2},
        {"cup_no_direction", 0, None, false, 0, 5},
        {"cup_odd_direction", 0, 6, false, 0, 5},
        {"broccoli_age_0", 1, Left, false, 0, 7},
        {"broccoli_age_4", 1, Left, false, 4, 7},
        {"broccoli_age_5", 1, Up, false, 5, 8},
        {"broccoli_age_9", 1, Up, false, 9, 8},
        {"broccoli_age_10", 1, Up, false, 10, 7},
        {"cup_dying_age_12_blinked_off", 0, Up, true, 12, -1},
        {"cup_dying_age_15", 0, Up, true, 15, 0},
        {"cup_dying_age_19", 0, Up, true, 19, 0},
        {"cup_dying_age_20_blinked_off", 0, Up, true, 20, -1},
        {"broccoli_dying_age_14_blinked_off", 1, Up, true, 14, -1},
        {"broccoli_dying_age_25", 1, Up, true, 25, 6},
        {"unknown_kind", 2, Up, false, 5, -1},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recycle();
        Enemy enemy;
        enemy.kind = c.kind;
        enemy.SetDirection(c.direction);
        // The fractions pin truncation toward zero: -10.6 becomes -10, where rounding or flooring
        // would give -11.
        enemy.SetPosition(-10.6f, 300.4f);
        enemy.dying = c.dying;
        enemy.age = c.age;
        enemy.Draw();
        std::vector<DrawCommand> queued = Queued();
        if (c.sheetIndex < 0) {
            EXPECT_TRUE(queued.empty());
            continue;
        }
        ASSERT_EQ(queued.size(), 1u);
        const DrawCommand& s = queued[0];
        EXPECT_EQ(SheetIndexOf(4, s), c.sheetIndex);
        EXPECT_EQ(s.x, -10);
        EXPECT_EQ(s.y, 300);
        EXPECT_EQ(s.width, 90);
        EXPECT_EQ(s.height, 90);
        EXPECT_EQ(s.flip, 0);
        EXPECT_EQ(s.colour, 0xFFFFFFFFu);
        EXPECT_EQ(s.anchor, 8);
    }
}

TEST_F(EnemyTest, BlinkFollowsAgeThroughUpdates) {
    Enemy enemy;
    enemy.kind = 0;
    enemy.SetPosition(100, 100);
    // Starting at age 3 tells a blink driven by age from one counted from the hit, which would
    // open with a full run of five.
    for (int i = 0; i < 3; i++) enemy.Update();  // age 3 when hit
    enemy.dying = true;
    enemy.dyingTicks = 60;
    std::string pattern;
    for (int i = 0; i < 20; i++) {
        enemy.Update();
        Recycle();
        enemy.Draw();
        pattern += Queued().empty() ? '.' : '#';
    }
    // Ages 4 to 23: hidden at 0-4 of each ten, shown at 5-9.
    EXPECT_EQ(pattern, ".#####.....#####....");
}

TEST_F(EnemyTest, DeadEnemyQueuesNothing) {
    Enemy enemy;
    enemy.SetPosition(100, 100);
    enemy.dead = true;
    enemy.Draw();
    EXPECT_TRUE(Queued().empty());
}

TEST_F(EnemyTest, ShortSheetDrawsNothingForMissingFrames) {
    // Indexes 0 to 5 remain, so the second kind's 6 to 8 are gone.
    ShortenSheet(4, 6);  // only the first kind's pictures
    Enemy cup;
    cup.kind = 0;
    cup.SetDirection(Left);
    Enemy broccoli;
    broccoli.kind = 1;
    // Drawn first, so the empty queue speaks for this enemy alone and the single command
    // afterwards must be the cup's.
    broccoli.Draw();
    EXPECT_TRUE(Queued().empty());
    cup.Draw();
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(SheetIndexOf(4, Queued()[0]), 2);
}
}  // namespace
