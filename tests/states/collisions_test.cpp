// Collision pass: hits and scoring, pickups and the level cap, contact damage and the
// knock-out, all with hand-placed objects on a started play state.
#include "render/animation_store.h"
#include "tests/states/game_fixture.h"

namespace {
// Nothing here moves the player, so these must equal the position the play state starts the player
// at; every placement at or near the player is measured from them.
const float kPlayerX = 320.0f;
const float kPlayerY = 240.0f;

class CollisionTest : public GameTest {
protected:
    // The base set-up has to run first because it supplies the game whose enemies are then
    // cleared. Afterwards a test meets only the enemies it adds itself, so scores and level losses
    // are exact.
    void SetUp() override {
        GameTest::SetUp();
        RemoveEnemies();
    }
};

// The bottle lies over both enemies, 2 px from each in x, so list order alone decides which one is
// hit. One bottle is used up by one enemy.
TEST_F(CollisionTest, BottleOverTwoEnemiesKillsOnlyTheFirstInListOrder) {
    Enemy* first = AddEnemy(100.0f, 100.0f);
    Enemy* second = AddEnemy(104.0f, 100.0f);
    Shot* bottle = AddShot(ThrownBottle, 102.0f, 101.0f, Right);
    game->CheckCollisions();
    EXPECT_TRUE(bottle->dead);
    EXPECT_TRUE(first->dying);
    EXPECT_EQ(first->dyingTicks, 60);
    // Only the sign matters: damage may take the hit points below zero.
    EXPECT_LE(first->hitPoints, 0);
    EXPECT_FALSE(second->dying);
    EXPECT_EQ(second->hitPoints, 20);
    EXPECT_EQ(game->score, 50);
    ASSERT_EQ(game->explosions.count, 1);
    Explosion* boom = static_cast<Explosion*>(game->explosions.Get(0));
    // The explosion takes the bottle's position, not the enemy's 100, 100, and its animation slot
    // holds the same x as a whole number.
    EXPECT_EQ(boom->x, 102.0f);
    EXPECT_EQ(boom->y, 101.0f);
    EXPECT_EQ(animationStore->slots[boom->animation].x, 102);
}

TEST_F(CollisionTest, SecondBottleOnADyingEnemyFliesOn) {
    Enemy* enemy = AddEnemy(100.0f, 100.0f);
    Shot* first = AddShot(ThrownBottle, 100.0f, 100.0f, Right);
    Shot* second = AddShot(ThrownBottle, 101.0f, 100.0f, Right);
    // Both bottles are tested in one pass. The first sets the enemy dying, and from then on it no
    // longer stops shots, so the score stays at 50 for one kill.
    game->CheckCollisions();
    EXPECT_TRUE(first->dead);
    EXPECT_FALSE(second->dead);
    EXPECT_TRUE(enemy->dying);
    EXPECT_EQ(game->score, 50);
    EXPECT_EQ(game->explosions.count, 1);
    QuietUpdate();  // the used bottle is removed, the other moves on
    ASSERT_EQ(game->shots.count, 1);
    EXPECT_EQ(ShotAt(0), second);
    // One update carries a bottle flying right 3 px, from 101 to 104.
    EXPECT_EQ(second->x, 104.0f);
    EXPECT_FALSE(second->dead);
}

TEST_F(CollisionTest, CanDroppedOnAnEnemyAtThePlayerHitsInTheSameTick) {
    Enemy* enemy = AddEnemy(kPlayerX, kPlayerY);
    game->cans = 1;
    keys.Press(sf::Keyboard::C);
    game->HandleInput();
    // The update runs the collision pass itself, after the key press has dropped the can at the
    // player, so no separate call is needed.
    QuietUpdate();
    EXPECT_TRUE(enemy->dying);
    EXPECT_EQ(game->score, 50);
    EXPECT_EQ(game->cans, 0);
    EXPECT_EQ(game->explosions.count, 1);
}

// Each shot lies on the target that its kind must ignore: the pickup on an enemy, the thrown
// bottle on the player.
TEST_F(CollisionTest, PickupsDoNotHitEnemiesAndShotsDoNotFeedThePlayer) {
    Enemy* enemy = AddEnemy(100.0f, 100.0f);
    Shot* pickup = AddShot(BottlePickup, 100.0f, 100.0f);
    Shot* bottle = AddShot(ThrownBottle, kPlayerX, kPlayerY);
    game->player.drunkLevel = 50;
    game->CheckCollisions();
    EXPECT_FALSE(enemy->dying);
    EXPECT_FALSE(pickup->dead);
    EXPECT_FALSE(bottle->dead);
    EXPECT_EQ(game->player.drunkLevel, 50);
    EXPECT_EQ(game->bottles, 0);
}

// The expected values are totals after the pickup, not gains; the test starts from 2 bottles and 3
// cans.
struct PickupCase {
    const char* name;
    int kind;
    int level;
    int expectLevel, expectBottles, expectCans;
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class PickupTable : public CollisionTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupTable, RefillsAmmunitionAndLevelUpTo100) {
    const PickupCase& c = GetParam();
    game->bottles = 2;
    game->cans = 3;
    game->player.drunkLevel = c.level;
    // The offset of 10, 2 still overlaps the player, so the test doesn't depend on matching
    // centres.
    Shot* pickup = AddShot(c.kind, kPlayerX + 10.0f, kPlayerY + 2.0f);
    game->CheckCollisions();
    EXPECT_TRUE(pickup->dead);
    EXPECT_EQ(game->player.drunkLevel, c.expectLevel);
    EXPECT_EQ(game->bottles, c.expectBottles);
    EXPECT_EQ(game->cans, c.expectCans);
    EXPECT_EQ(game->score, 0);
}

// A bottle adds 10 to the level, a can 5 and a six-pack 60 along with 6 bottles. The capped rows
// would pass 100 without the limit: 95 + 10 = 105, 98 + 5 = 103, 41 + 60 = 101.
INSTANTIATE_TEST_SUITE_P(Kinds, PickupTable,
                         ::testing::Values(PickupCase{"bottle", BottlePickup, 50, 60, 3, 3},
                                           PickupCase{"bottle_at_95_caps", BottlePickup, 95, 100, 3, 3},
                                           PickupCase{"can", CanPickup, 50, 55, 2, 4},
                                           PickupCase{"can_at_98_caps", CanPickup, 98, 100, 2, 4},
                                           PickupCase{"six_pack", SixPackPickup, 30, 90, 8, 3},
                                           PickupCase{"six_pack_at_41_caps", SixPackPickup, 41, 100, 8, 3}),
                         [](const ::testing::TestParamInfo<PickupCase>& info) { return info.param.name; });

TEST_F(CollisionTest, TwoPickupsUnderThePlayerOnePerTick) {
    game->player.drunkLevel = 10;
    Shot* first = AddShot(CanPickup, kPlayerX, kPlayerY);
    Shot* second = AddShot(BottlePickup, kPlayerX, kPlayerY);
    game->CheckCollisions();
    EXPECT_TRUE(first->dead);
    EXPECT_FALSE(second->dead);
    EXPECT_EQ(game->player.drunkLevel, 15);
    // The used can is still in the list, since no update has removed it. It must be skipped for
    // being dead, or cans would reach 2.
    game->CheckCollisions();
    EXPECT_TRUE(second->dead);
    EXPECT_EQ(game->player.drunkLevel, 25);
    EXPECT_EQ(game->bottles, 1);
    EXPECT_EQ(game->cans, 1);
}

TEST_F(CollisionTest, PickupStopsThePassForLaterShotsThisTick) {
    Enemy* enemy = AddEnemy(100.0f, 100.0f);
    // The can must be added before the bottle: collecting it ends the pass, so a shot later in the
    // list waits for the next one.
    AddShot(CanPickup, kPlayerX, kPlayerY);
    Shot* bottle = AddShot(ThrownBottle, 100.0f, 100.0f);
    game->CheckCollisions();
    EXPECT_FALSE(bottle->dead);
    EXPECT_FALSE(enemy->dying);
    game->CheckCollisions();
    EXPECT_TRUE(bottle->dead);
    EXPECT_TRUE(enemy->dying);
}

// The player's box is 50 x 6: x 295..345, y 237..243. A pickup's is 12 x 8.
TEST_F(CollisionTest, BoxesThatOnlyTouchCollide) {
    // Half sizes add up to 25 + 6 = 31 across and 3 + 4 = 7 down. So 320 + 31 = 351 and 240 + 7 =
    // 247 still touch, 0.01 more misses, and 289, 233 meets at a corner.
    struct {
        float x, y;
        bool collected;
    } cases[] = {{351.0f, 240.0f, true},
                 {351.01f, 240.0f, false},
                 {320.0f, 247.0f, true},
                 {320.0f, 247.01f, false},
                 {289.0f, 233.0f, true}};
    for (const auto& c : cases) {
        Shot* pickup = AddShot(CanPickup, c.x, c.y);
        game->CheckCollisions();
        EXPECT_EQ(pickup->dead, c.collected) << c.x << "," << c.y;
        // Clears the list so that a pickup left from one case can't be collected in the next.
        RemoveShots();
    }
}

// However many enemies touch the player, a pass takes a single point: 99, 98, then 97.
TEST_F(CollisionTest, ThreeTouchingEnemiesCostOnePerTick) {
    AddEnemy(kPlayerX - 20.0f, kPlayerY);
    AddEnemy(kPlayerX, kPlayerY + 3.0f);
    AddEnemy(kPlayerX + 20.0f, kPlayerY - 3.0f);
    for (int tick = 1; tick <= 3; tick++) {
        game->CheckCollisions();
        EXPECT_EQ(game->player.drunkLevel, 100 - tick);
    }
}

TEST_F(CollisionTest, DyingEnemiesNeitherHurtNorStopShots) {
    Enemy* dying = AddEnemy(kPlayerX, kPlayerY);
    dying->dying = true;
    dying->dyingTicks = 30;
    Shot* bottle = AddShot(ThrownBottle, kPlayerX, kPlayerY);
    game->CheckCollisions();
    EXPECT_EQ(game->player.drunkLevel, 100);
    EXPECT_FALSE(bottle->dead);
    // The pass neither restarts the countdown at 60 nor advances it.
    EXPECT_EQ(dying->dyingTicks, 30);
    EXPECT_EQ(game->score, 0);
}

TEST_F(CollisionTest, LastPointOfTheLevelStartsTheKnockOutInTheSameTick) {
    AddEnemy(kPlayerX, kPlayerY);
    // One contact takes this last point, so reaching zero and the switch to the hit animation are
    // both seen after a single pass.
    game->player.drunkLevel = 1;
    game->CheckCollisions();
    EXPECT_EQ(game->player.drunkLevel, 0);
    EXPECT_TRUE(game->player.sober);
    EXPECT_EQ(game->player.currentAnim, game->player.animHit);
    EXPECT_TRUE(IsPlaying(game->player.animHit));
    game->CheckCollisions();  // contact at 0 keeps the level at 0
    EXPECT_EQ(game->player.drunkLevel, 0);
}

TEST_F(CollisionTest, NoContactNoLoss) {
    AddEnemy(kPlayerX + 51.0f, kPlayerY);  // boxes 1 px apart
    game->CheckCollisions();
    EXPECT_EQ(game->player.drunkLevel, 100);
}
}  // namespace
