// Play state: numbers after Start, pickup timers, presses and movement, waves and their
// rand() draws, steering, Escape, the loss check and End.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/application.h"
#include "render/animation_store.h"
#include "tests/states/game_fixture.h"
#include "tests/support/fixture_files.h"

namespace {
// The player's starting point, half of the 640 x 480 play field on each axis. Positions expected
// below are built from it, and since 320 and 240 are exact as floats, comparing them with
// EXPECT_EQ is sound.
const float kCentreX = 320.0f;
const float kCentreY = 240.0f;

// Counts by kind because one array holds pickups, thrown bottles and dropped cans together. Null
// slots are skipped, so a gap in the array does not crash the count.
int CountKind(PtrArray& shots, int kind) {
    int n = 0;
    for (int i = 0; i < shots.count; i++) {
        Shot* s = static_cast<Shot*>(shots.Get(i));
        if (s != nullptr && s->kind == kind) n++;
    }
    return n;
}

// The fixture's SetUp has already called Start, so this test only reads the state it left behind.
TEST_F(GameTest, StartSetsTheOpeningNumbers) {
    EXPECT_EQ(game->GetId(), 1);
    EXPECT_EQ(game->ticks, 0);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->bottles, 0);
    EXPECT_EQ(game->cans, 0);
    EXPECT_EQ(game->waveSize, 10);
    EXPECT_EQ(game->enemies.count, 10);
    EXPECT_EQ(game->shots.count, 0);
    EXPECT_EQ(game->explosions.count, 0);
    EXPECT_EQ(game->player.drunkLevel, 100);
    EXPECT_EQ(game->player.x, kCentreX);
    EXPECT_EQ(game->player.y, kCentreY);
    EXPECT_EQ(game->player.direction, Down);
    EXPECT_FALSE(game->player.walking);
    EXPECT_EQ(game->player.currentAnim, game->player.animFrontStill);
    EXPECT_EQ(animationStore->slots[game->player.currentAnim].visible, 1);
    EXPECT_FLOAT_EQ(app->clearColor[0], 0.0f);
    EXPECT_FLOAT_EQ(app->clearColor[3], 1.0f);
    // Every enemy lies between the inner (110 %) and outer (134 %) spawning ellipses.
    for (int i = 0; i < game->enemies.count; i++) {
        Enemy* e = EnemyAt(i);
        ASSERT_NE(e, nullptr);
        double dx = e->x - kCentreX;
        double dy = e->y - kCentreY;
        // The left side of the ellipse equation, which is 1 on the curve and larger outside it.
        // The radii are 110 % of 320 and 240, so 352 and 264. The two radii of an enemy are drawn
        // separately, but neither is below its 110 % value, so the sum cannot drop below 1 except
        // by float rounding, which the 1e-4 absorbs.
        double inner = dx * dx / (352.0 * 352.0) + dy * dy / (264.0 * 264.0);
        // The same test against 134 % of 320 and 240, so 428.8 and 321.6. The largest draw is 24 +
        // 110 = 134, hence a sum of at most 1.
        double outer = dx * dx / (428.8 * 428.8) + dy * dy / (321.6 * 321.6);
        EXPECT_GE(inner, 1.0 - 1e-4) << "enemy " << i;
        EXPECT_LE(outer, 1.0 + 1e-4) << "enemy " << i;
        EXPECT_EQ(e->hitPoints, 20);
        EXPECT_FALSE(e->dying);
    }
}

TEST_F(GameTest, ArraysHaveTheirStartingSizes) {
    // Constructed but never started, so it shows the sizes the constructor gives. Its enemy array
    // has no room yet; the fixture's started game has capacity 10, the size of its first wave.
    StateGame fresh;
    EXPECT_EQ(fresh.shots.capacity, 10);
    EXPECT_EQ(fresh.shots.growStep, 5);
    EXPECT_EQ(fresh.explosions.capacity, 10);
    EXPECT_EQ(fresh.explosions.growStep, 5);
    EXPECT_EQ(fresh.drawList.capacity, 20);
    EXPECT_EQ(fresh.drawList.growStep, 10);
    EXPECT_EQ(fresh.enemies.capacity, 0);
    EXPECT_EQ(game->enemies.capacity, 10);
    EXPECT_EQ(game->enemies.growStep, 5);
}

// Replays the documented draws for one enemy: kind, direction, angle, x radius, y radius.
struct ExpectedEnemy {
    int kind, direction;
    float x, y;
};

// Takes its values from the global rand() sequence, so the caller must seed first and the order of
// the five draws must match the spawning code. Swapping two lines here would give every value
// after them a different meaning.
ExpectedEnemy ReplayEnemy() {
    ExpectedEnemy e;
    e.kind = rand() % 2;
    e.direction = rand() % 4;
    int degrees = rand() % 360;
    int xPercent = rand() % 25 + 110;
    int yPercent = rand() % 25 + 110;
    // The division is done in float, the product with pi in double, and the result is narrowed to
    // float again. The tests compare positions with EXPECT_EQ, so a change of precision at any
    // step could break them by the last bit.
    float angle =
        static_cast<float>(static_cast<double>(static_cast<float>(degrees) / 180.0f) * 3.141592653589793);
    float rx = static_cast<float>(xPercent) * 320.0f / 100.0f;
    float ry = static_cast<float>(yPercent) * 240.0f / 100.0f;
    // Cosine goes with y and sine with x, so 0 degrees lies straight below the centre and 90
    // degrees to its right. For 90 degrees and 110 %, rx is 352 and x comes to about 672, already
    // outside the 640 wide field, with y about 240.
    e.y = cosf(angle) * ry + 240.0f;
    e.x = sinf(angle) * rx + 320.0f;
    return e;
}

// Seeds, replays the draws, seeds again with the same value and lets the game spawn. SpawnWave is
// called directly, so it uses waveSize as it stands: 7 stays 7, without the growth that Update
// applies between waves.
TEST_F(GameTest, WaveFollowsTheRandDrawsInOrder) {
    RemoveEnemies();
    game->waveSize = 7;
    srand(4242);
    std::vector<ExpectedEnemy> expected;
    for (int i = 0; i < 7; i++) expected.push_back(ReplayEnemy());
    // The 36th draw, after 7 enemies of five draws. If SpawnWave took one draw more or fewer, the
    // rand() at the end would not return this value.
    int nextDraw = rand();
    srand(4242);
    game->SpawnWave();
    ASSERT_EQ(game->enemies.count, 7);
    EXPECT_EQ(game->enemies.capacity, 7);
    for (int i = 0; i < 7; i++) {
        Enemy* e = EnemyAt(i);
        EXPECT_EQ(e->kind, expected[i].kind) << i;
        EXPECT_EQ(e->direction, expected[i].direction) << i;
        EXPECT_EQ(e->x, expected[i].x) << i;
        EXPECT_EQ(e->y, expected[i].y) << i;
    }
    EXPECT_EQ(rand(), nextDraw) << "exactly five draws per enemy";
}

struct PickupCase {
    int tick;
    int expectKind;  // -1: no pickup
};

class PickupTimer : public GameTest, public ::testing::WithParamInterface<PickupCase> {};

// The tick count is set one short because Update advances it before the pickup timers look at it:
// for case 240 it starts at 239.
TEST_P(PickupTimer, SpawnsAtMostOnePickupOfTheRightKind) {
    const PickupCase& c = GetParam();
    RemoveEnemies();
    AddEnemy(-500.0f, -500.0f);  // keeps the wave from renewing itself, far from the player
    game->ticks = c.tick - 1;
    game->Update(0.0f);
    EXPECT_EQ(game->ticks, c.tick);
    if (c.expectKind < 0) {
        EXPECT_EQ(game->shots.count, 0);
        return;
    }
    ASSERT_EQ(game->shots.count, 1);
    EXPECT_EQ(ShotAt(0)->kind, c.expectKind);
}

// Ticks 240, 480 and 12000 are multiples of 240 and bring a can; 1, 481 and 12001 are one past a
// multiple of 480 and bring a bottle. Tick 482 brings nothing although 2 and 12002 bring a
// six-pack, so the six-pack does not share the bottle's spacing. The offsets of 0, 1 and 2 keep
// the three kinds on separate ticks even around 12000.
INSTANTIATE_TEST_SUITE_P(Ticks, PickupTimer,
                         ::testing::Values(PickupCase{1, BottlePickup}, PickupCase{2, SixPackPickup},
                                           PickupCase{3, -1}, PickupCase{239, -1}, PickupCase{240, CanPickup},
                                           PickupCase{480, CanPickup}, PickupCase{481, BottlePickup},
                                           PickupCase{482, -1}, PickupCase{12000, CanPickup},
                                           PickupCase{12001, BottlePickup}, PickupCase{12002, SixPackPickup},
                                           PickupCase{12003, -1}));

// The order matters to anyone replaying a seed: the first draw is reduced modulo 480 for y, the
// second modulo 640 for x. Swapping them would move every seeded pickup.
TEST_F(GameTest, PickupPlaceTakesYFromTheFirstDrawAndXFromTheSecond) {
    srand(777);
    int r1 = rand();
    int r2 = rand();
    srand(777);
    game->SpawnShot(CanPickup);
    ASSERT_EQ(game->shots.count, 1);
    EXPECT_EQ(ShotAt(0)->x, static_cast<float>(r2 % 640));
    EXPECT_EQ(ShotAt(0)->y, static_cast<float>(r1 % 480));
    EXPECT_EQ(ShotAt(0)->damage, 20);
}

// Only HandleInput runs here, never Update, so the shots stay in the array and can be counted. The
// first press is held for five calls and throws once, leaving 2 bottles; two more presses bring
// the count to 3 and the bottles to 0.
TEST_F(GameTest, OneThrowPerPressAndAPressWithoutBottlesIsUsedUp) {
    game->bottles = 3;
    keys.Press(sf::Keyboard::Space);
    for (int i = 0; i < 5; i++) game->HandleInput();
    EXPECT_EQ(CountKind(game->shots, ThrownBottle), 1);
    EXPECT_EQ(game->bottles, 2);
    for (int press = 0; press < 2; press++) {
        keys.Release(sf::Keyboard::Space);
        game->HandleInput();
        keys.Press(sf::Keyboard::Space);
        game->HandleInput();
    }
    EXPECT_EQ(CountKind(game->shots, ThrownBottle), 3);
    EXPECT_EQ(game->bottles, 0);
    keys.Release(sf::Keyboard::Space);
    game->HandleInput();
    keys.Press(sf::Keyboard::Space);
    game->HandleInput();  // a fourth press: nothing to throw
    game->bottles = 1;    // a bottle collected while the key is still held
    for (int i = 0; i < 3; i++) game->HandleInput();
    EXPECT_EQ(CountKind(game->shots, ThrownBottle), 3);
    EXPECT_EQ(game->bottles, 1);
    // The key has to be seen up by one HandleInput call before the next press counts; only then is
    // the late bottle thrown, as the fourth.
    keys.Release(sf::Keyboard::Space);
    game->HandleInput();
    keys.Press(sf::Keyboard::Space);
    game->HandleInput();
    EXPECT_EQ(CountKind(game->shots, ThrownBottle), 4);
}

TEST_F(GameTest, CDropsOneCanPerPressAtThePlayer) {
    game->cans = 2;
    keys.Press(sf::Keyboard::C);
    for (int i = 0; i < 3; i++) game->HandleInput();
    ASSERT_EQ(CountKind(game->shots, DroppedCan), 1);
    EXPECT_EQ(game->cans, 1);
    EXPECT_EQ(ShotAt(0)->x, kCentreX);
    EXPECT_EQ(ShotAt(0)->y, kCentreY);
    EXPECT_EQ(CountKind(game->shots, ThrownBottle), 0);
}

// Both keys go down before a single HandleInput call, so the result depends on the order inside
// it: the throw is handled before the movement. The other way round, the bottle would start to the
// right of the centre and fly right.
TEST_F(GameTest, BottleLeavesFromWhereThePlayerStoodFacingTheOldDirection) {
    game->bottles = 1;
    keys.Press(sf::Keyboard::Space);
    keys.Press(sf::Keyboard::Right);
    game->HandleInput();
    ASSERT_EQ(game->shots.count, 1);
    EXPECT_EQ(ShotAt(0)->x, kCentreX);
    EXPECT_EQ(ShotAt(0)->direction, Down);
    EXPECT_EQ(game->player.direction, Right);
    EXPECT_GT(game->player.x, kCentreX);
}

struct MoveCase {
    const char* name;
    std::vector<sf::Keyboard::Key> held;
    int expectDirection;
    float dx, dy;  // in units of the speed
};

class Movement : public GameTest, public ::testing::WithParamInterface<MoveCase> {};

// The order in which the keys are listed has no influence: the second case presses Down first and
// still expects Up. Only one arrow acts per call, so there is no diagonal movement. A full drunk
// level of 100 gives the step of 3.3.
TEST_P(Movement, FirstHeldArrowInOrderUpDownLeftRightActs) {
    const MoveCase& c = GetParam();
    for (sf::Keyboard::Key k : c.held) keys.Press(k);
    game->HandleInput();
    EXPECT_EQ(game->player.direction, c.expectDirection);
    EXPECT_TRUE(game->player.walking);
    EXPECT_FLOAT_EQ(game->player.x, kCentreX + c.dx * 3.3f);
    EXPECT_FLOAT_EQ(game->player.y, kCentreY + c.dy * 3.3f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Movement,
    ::testing::Values(
        MoveCase{"up_and_left_moves_up", {sf::Keyboard::Up, sf::Keyboard::Left}, Up, 0, -1},
        MoveCase{"down_and_up_moves_up", {sf::Keyboard::Down, sf::Keyboard::Up}, Up, 0, -1},
        MoveCase{"right_and_down_moves_down", {sf::Keyboard::Right, sf::Keyboard::Down}, Down, 0, 1},
        MoveCase{"left_and_right_moves_left", {sf::Keyboard::Right, sf::Keyboard::Left}, Left, -1, 0},
        MoveCase{"right_alone", {sf::Keyboard::Right}, Right, 1, 0}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(GameTest, SpeedFollowsTheDrunkLevel) {
    struct {
        int level;
        float speed;
    } cases[] = {{100, 3.3f}, {50, 1.8f}, {1, 0.33f}};
    keys.Press(sf::Keyboard::Right);
    for (const auto& c : cases) {
        game->player.drunkLevel = c.level;
        // Starting from x = 0 makes the new x equal to the step itself. Movement needs no fresh
        // press, so the arrow stays held through all cases.
        game->player.SetPosition(0.0f, 240.0f);
        game->HandleInput();
        EXPECT_FLOAT_EQ(game->player.x, c.speed) << "level " << c.level;
    }
}

TEST_F(GameTest, HeldArrowDoesNotRestartTheWalkAndReleaseStands) {
    keys.Press(sf::Keyboard::Right);
    game->HandleInput();
    int walk = game->player.animRightWalk;
    ASSERT_EQ(game->player.currentAnim, walk);
    EXPECT_EQ(animationStore->slots[walk].current, 3) << "a new walk starts at its last frame";
    // HandleInput sees the held arrow after each animation tick. If it started the walk anew each
    // time, the animation would be back at frame 3 instead of having moved on to 2.
    for (int i = 0; i < 8; i++) {
        TickAnimations();
        game->HandleInput();
    }
    EXPECT_EQ(game->player.currentAnim, walk);
    EXPECT_EQ(animationStore->slots[walk].current, 2) << "the cycle ran on while the key was held";
    keys.Release(sf::Keyboard::Right);
    game->HandleInput();
    EXPECT_FALSE(game->player.walking);
    EXPECT_EQ(game->player.direction, Right);
    EXPECT_EQ(game->player.currentAnim, game->player.animRightStill);
}

TEST_F(GameTest, NextWaveIsTwentyPercentLargerAndComesInTheSameTick) {
    // Each size is the previous one times 1.2, rounded down before the next step: 10 gives 12,
    // then 14.4 becomes 14 and 16.8 becomes 16. Growing the unrounded value would give 17 for the
    // third wave.
    const int sizes[] = {12, 14, 16, 19, 22, 26, 31, 37, 44, 52, 62};
    for (int size : sizes) {
        for (int i = 0; i < game->enemies.count; i++) EnemyAt(i)->dead = true;
        QuietUpdate();
        EXPECT_EQ(game->waveSize, size);
        ASSERT_EQ(game->enemies.count, size);
        EXPECT_EQ(EnemyAt(0)->age, 0) << "spawned after the enemy pass";
    }
}

// The empty enemy array makes Update spawn the next wave, grown from 10 to 12, which is why twelve
// enemies are replayed. QuietUpdate lands on a tick without a pickup, whose two draws could
// otherwise shift the sequence.
TEST_F(GameTest, NewWaveIsSteeredInTheTickItAppears) {
    RemoveEnemies();
    game->waveSize = 10;
    srand(99);
    std::vector<ExpectedEnemy> expected;
    for (int i = 0; i < 12; i++) expected.push_back(ReplayEnemy());
    srand(99);
    QuietUpdate();
    ASSERT_EQ(game->enemies.count, 12);
    for (int i = 0; i < 12; i++) {
        Enemy* e = EnemyAt(i);
        float sx = expected[i].x, sy = expected[i].y;
        // The steering rule worked out by hand: half a pixel towards the player per axis, and none
        // within 5 pixels. An enemy spawned at x = 672 is expected at 671.5 after the same update.
        float ex = sx < kCentreX - 5 ? sx + 0.5f : (sx > kCentreX + 5 ? sx - 0.5f : sx);
        float ey = sy < kCentreY - 5 ? sy + 0.5f : (sy > kCentreY + 5 ? sy - 0.5f : sy);
        EXPECT_EQ(e->x, ex) << i;
        EXPECT_EQ(e->y, ey) << i;
    }
}

struct SteerCase {
    const char* name;
    float dx, dy;  // enemy position relative to the player
    bool dying;
    float expectDx, expectDy;  // movement this tick
    int expectDirection;
};

class Steering : public GameTest, public ::testing::WithParamInterface<SteerCase> {};

// AddEnemy sets the direction to None, so None in the result means that steering left the enemy
// alone. Movement is checked as the difference from the starting place.
TEST_P(Steering, ClosesInOutsideTheDeadZone) {
    const SteerCase& c = GetParam();
    RemoveEnemies();
    Enemy* e = AddEnemy(kCentreX + c.dx, kCentreY + c.dy);
    e->dying = c.dying;
    e->dyingTicks = 60;
    QuietUpdate();
    EXPECT_FLOAT_EQ(e->x - (kCentreX + c.dx), c.expectDx);
    EXPECT_FLOAT_EQ(e->y - (kCentreY + c.dy), c.expectDy);
    EXPECT_EQ(e->direction, c.expectDirection);
}

// The pairs at 5 and 5.5 pin the dead zone's edge: a distance of exactly 5 still belongs to it.
// With both axes outside, the enemy moves on both in one tick but faces along the vertical one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Steering,
    ::testing::Values(SteerCase{"exactly_5_left_stays", -5.0f, 0.0f, false, 0.0f, 0.0f, None},
                      SteerCase{"5_5_left_moves_right", -5.5f, 0.0f, false, 0.5f, 0.0f, Right},
                      SteerCase{"5_5_right_moves_left", 5.5f, 0.0f, false, -0.5f, 0.0f, Left},
                      SteerCase{"exactly_5_below_stays", 0.0f, 5.0f, false, 0.0f, 0.0f, None},
                      SteerCase{"5_5_above_moves_down", 0.0f, -5.5f, false, 0.0f, 0.5f, Down},
                      SteerCase{"5_5_below_moves_up", 0.0f, 5.5f, false, 0.0f, -0.5f, Up},
                      SteerCase{"both_axes_faces_vertical", -100.0f, -100.0f, false, 0.5f, 0.5f, Down},
                      SteerCase{"dying_is_not_steered", -100.0f, -100.0f, true, 0.0f, 0.0f, None}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

TEST_F(GameTest, EscapeOnReleaseAsksForTheMenuAndEmptiesTheAnimations) {
    keys.Press(sf::Keyboard::Escape);
    Step(*game);
    // While the key is down nothing is requested, and -1 stands for no change of state. The
    // release only sets nextState; no switch step runs in this test, so the game's objects are
    // still there to inspect.
    EXPECT_EQ(app->nextState, -1);
    EXPECT_GT(animationStore->slots[game->player.currentAnim].frames.count, 0);
    keys.Release(sf::Keyboard::Escape);
    Step(*game);
    EXPECT_EQ(app->nextState, 0);
    for (int i = 0; i < kAnimationSlots; i++) EXPECT_EQ(animationStore->slots[i].frames.count, 0) << i;
    // The rest of the tick still ran: the enemies are still there and drawn, the player is not.
    EXPECT_GT(game->enemies.count, 0);
    int playerSprites = 0;
    for (int i = 0; i < QueuedCount(); i++) playerSprites += QueuedTexture(i) == 1;
    EXPECT_EQ(playerSprites, 0);
}

// Level 1 and an enemy on the player: the knock-out, then the sober animation and the loss.
TEST_F(GameTest, LossIsCalledWhenTheSoberAnimationStarts) {
    // The fixture's wave is replaced by one enemy on the player, so the first tick takes the last
    // drunk level.
    RemoveEnemies();
    AddEnemy(kCentreX, kCentreY);
    game->player.drunkLevel = 1;
    Step(*game);
    EXPECT_EQ(game->player.drunkLevel, 0);
    EXPECT_TRUE(game->player.sober);
    EXPECT_EQ(game->player.currentAnim, game->player.animHit);
    // Knocked out: arrows and Space are ignored, Escape would still work.
    game->bottles = 5;
    keys.Press(sf::Keyboard::Left);
    keys.Press(sf::Keyboard::Space);
    int ticks = 0;
    // The limit of 400 turns a loss that never comes into a failed check instead of an endless
    // loop. An unchanged x in each pass shows that the held arrow is ignored, and the untouched 5
    // bottles afterwards show the same for Space.
    while (app->nextState == -1 && ticks < 400) {
        float x = game->player.x;
        Step(*game);
        EXPECT_EQ(game->player.x, x);
        ticks++;
    }
    EXPECT_EQ(app->nextState, 2);
    EXPECT_EQ(game->bottles, 5);
    EXPECT_TRUE(IsPlaying(game->player.animSober));
    EXPECT_EQ(game->player.currentAnim, game->player.animSober);
    // The request for state 2 waits for the knock-out animation to finish, about 120 ticks; a loss
    // reported as soon as the level reaches 0 would end the loop far too early.
    EXPECT_GE(ticks, 120);
    EXPECT_LE(ticks, 125);
}

TEST_F(GameTest, EndDeletesTheObjectsAndKeepsTheScore) {
    game->score = 350;
    // A shot and an explosion are added so that End has something to delete in all three arrays.
    // The game owns them once they are pushed; the test must not delete them itself.
    AddShot(CanPickup, 10, 10);
    game->explosions.Push(new Explosion());
    ResetLog();
    game->End();
    EXPECT_EQ(game->enemies.count, 0);
    EXPECT_EQ(game->shots.count, 0);
    EXPECT_EQ(game->explosions.count, 0);
    EXPECT_EQ(game->score, 350);
    EXPECT_EQ(LogText(), "StateGame::End()\n\n");
    // The next visit starts over.
    game->player.drunkLevel = 0;
    // The score of 350 and the level of 0 are left over from before, so the checks that follow
    // show that Start resets them, not End. It also gives the fixture's TearDown a started game to
    // end.
    game->Start();
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->player.drunkLevel, 100);
    EXPECT_EQ(game->enemies.count, 10);
    EXPECT_EQ(game->waveSize, 10);
}
}  // namespace
