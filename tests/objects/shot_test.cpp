// Shots: construction against Init, the thrown bottle's flight and death at the screen edges,
// and what each kind queues.
#include "objects/shot.h"

#include <gtest/gtest.h>

#include "tests/objects/object_fixture.h"

namespace {
// Only the tests that draw need the stores; the ShotState tests work on the fields of a shot
// alone.
class ShotTest : public ObjectTest {};

// The constructor gives damage 20, but Init sets it to 0 while keeping the kind and the box size.
// A shot put through Init again therefore has no damage until it is set anew.
TEST(ShotState, ConstructionArmsTheShotButInitDoesNot) {
    for (int kind : {ThrownBottle, DroppedCan, BottlePickup, CanPickup, SixPackPickup}) {
        Shot shot(kind);
        EXPECT_EQ(shot.kind, kind);
        EXPECT_FALSE(shot.dead);
        EXPECT_EQ(shot.damage, 20);
        EXPECT_EQ(shot.direction, None);
        EXPECT_EQ(shot.x, 0.0f);
        EXPECT_EQ(shot.y, 0.0f);
        EXPECT_EQ(shot.halfWidth, 6.0f);
        EXPECT_EQ(shot.halfHeight, 4.0f);
        // Direction, position and dead are changed first, so the checks after Init show a real
        // reset.
        shot.SetDirection(Left);
        shot.SetPosition(30, 40);
        shot.dead = true;
        shot.Init();
        EXPECT_EQ(shot.kind, kind);
        EXPECT_FALSE(shot.dead);
        EXPECT_EQ(shot.damage, 0);
        EXPECT_EQ(shot.direction, None);
        EXPECT_EQ(shot.x, 0.0f);
        EXPECT_EQ(shot.y, 0.0f);
        EXPECT_EQ(shot.halfWidth, 6.0f);
        EXPECT_EQ(shot.halfHeight, 4.0f);
    }
}

// A start near one edge, and the update count and position at which the bottle must first be dead.
struct FlightCase {
    const char* name;
    int direction;
    float x, y;
    int updatesToDie;    // the update in which it is first dead
    float deadX, deadY;  // where it is then
};

// The bottle moves 3 pixels and is then tested against the edge in the same update. Going left
// from 5 it passes 2, -1 and -4 and dies at -7, the first x below -6. Right and bottom count
// equality as gone: 640, 643, 646 ends at 640 + 6.
TEST(ShotState, ThrownBottleDiesOnceItsBoxHasLeftTheScreen) {
    const FlightCase cases[] = {
        {"up", Up, 100, 2, 3, 100, -7},           // alive at -1 and -4, dead below -4
        {"right", Right, 640, 100, 2, 646, 100},  // dead at the first x >= W + 6
        {"down", Down, 100, 478, 2, 100, 484},    // dead at the first y >= H + 4
        {"left", Left, 5, 100, 4, -7, 100},       // alive at -4, dead below -6
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shot shot(ThrownBottle);
        shot.SetDirection(c.direction);
        shot.SetPosition(c.x, c.y);
        int updates = 0;
        // The limit keeps a bottle that never dies from hanging the test.
        while (!shot.dead && updates < 1000) {
            shot.Update();
            updates++;
        }
        EXPECT_EQ(updates, c.updatesToDie);
        EXPECT_EQ(shot.x, c.deadX);
        EXPECT_EQ(shot.y, c.deadY);
        shot.Update();  // a dead shot stays put
        EXPECT_EQ(shot.x, c.deadX);
        EXPECT_EQ(shot.y, c.deadY);
    }
}

TEST(ShotState, OnlyAThrownBottleWithADirectionMoves) {
    struct Case {
        int kind, direction;
        float x, y;
    };
    // The cans, bottle and six-pack have a direction and start beyond an edge, so they would move
    // or die if the flight rules applied to them. The thrown bottles have no usable direction,
    // None or 9.
    const Case cases[] = {
        {ThrownBottle, None, 320, 240}, {ThrownBottle, 9, 320, 240}, {DroppedCan, Right, 700, 240},
        {BottlePickup, Up, -50, -50},   {CanPickup, Down, 320, 900}, {SixPackPickup, Left, -100, 10},
    };
    for (const Case& c : cases) {
        Shot shot(c.kind);
        shot.SetDirection(c.direction);
        shot.SetPosition(c.x, c.y);
        // At 3 pixels an update, 500 updates would carry a moving bottle 1500 pixels, far off the
        // screen.
        for (int i = 0; i < 500; i++) shot.Update();
        EXPECT_FALSE(shot.dead) << "kind " << c.kind << " direction " << c.direction;
        EXPECT_EQ(shot.x, c.x);
        EXPECT_EQ(shot.y, c.y);
    }
}

// The expected sheet index and the whole-pixel position for one kind of shot.
struct DrawCase {
    const char* name;
    int kind;
    float x, y;
    int sheetIndex;
    int queuedX, queuedY;
};

// A thrown bottle is drawn at its own position, the other kinds 30 pixels lower. The drop is added
// before truncation: -29.5 + 30 = 0.5 gives 0, where truncating first would give 1.
TEST_F(ShotTest, EachKindQueuesItsPictureWhereItLies) {
    const DrawCase cases[] = {
        {"thrown_bottle", ThrownBottle, 100, 200, 2, 100, 200},
        {"thrown_bottle_truncated", ThrownBottle, -2.5f, -0.5f, 2, -2, 0},
        {"dropped_can", DroppedCan, 10.2f, 20.2f, 4, 10, 50},
        {"bottle_pickup", BottlePickup, 300, 400, 1, 300, 430},
        {"can_pickup", CanPickup, 100.7f, 200.9f, 3, 100, 230},
        {"can_pickup_truncated_after_the_drop", CanPickup, 0, -29.5f, 3, 0, 0},
        {"six_pack_pickup", SixPackPickup, 639.9f, 0, 0, 639, 30},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recycle();
        Shot shot(c.kind);
        shot.SetPosition(c.x, c.y);
        shot.Draw();
        std::vector<DrawCommand> queued = Queued();
        ASSERT_EQ(queued.size(), 1u);
        const DrawCommand& s = queued[0];
        EXPECT_EQ(s.textureId, 2);
        EXPECT_EQ(SheetIndexOf(2, s), c.sheetIndex);
        EXPECT_EQ(s.x, c.queuedX);
        EXPECT_EQ(s.y, c.queuedY);
        EXPECT_EQ(s.width, s.srcWidth);  // the frame's own size
        EXPECT_EQ(s.height, s.srcHeight);
        EXPECT_EQ(s.flip, 0);
        EXPECT_EQ(s.colour, 0xFFFFFFFFu);
        EXPECT_EQ(s.anchor, 8);
    }
}

// The kinds 5 and -1 match none of the five in use, so Draw has no picture to choose and must
// queue nothing.
TEST_F(ShotTest, DeadUnknownOrUnpicturedShotsQueueNothing) {
    Shot dead(BottlePickup);
    dead.SetPosition(100, 100);
    dead.dead = true;
    dead.Draw();
    Shot unknown(5);
    unknown.Draw();
    Shot negative(-1);
    negative.Draw();
    EXPECT_TRUE(Queued().empty());

    // Indices 0 and 1 remain, while the can needs 3 and the thrown bottle 2.
    ShortenSheet(2, 2);  // only the six-pack and the standing bottle
    Shot can(CanPickup);
    can.Draw();
    Shot thrown(ThrownBottle);
    thrown.Draw();
    EXPECT_TRUE(Queued().empty());
    Shot bottle(BottlePickup);
    bottle.Draw();
    // The bottle's picture is still there and is queued, so a short sheet silences only the kinds
    // whose own frame is missing.
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(SheetIndexOf(2, Queued()[0]), 1);
}
}  // namespace
