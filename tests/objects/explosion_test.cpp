// Explosions: the six-frame burst, its lifetime in the game loop, and how it gives back its slot.
#include "objects/explosion.h"

#include <gtest/gtest.h>

#include "render/animation_store.h"
#include "tests/objects/object_fixture.h"

namespace {
// The tests build Explosion objects against the real animation store and read
// animationStore->slots to see what each one claimed, moved or gave back.
class ExplosionTest : public ObjectTest {
protected:
    // Sheet index of the frame the explosion queues now, or -1.
    static int Shown(Explosion& explosion) {
        // Queued returns everything since the last Recycle, so without this an earlier draw would
        // push the size past one and give -1.
        Recycle();
        explosion.Draw();
        std::vector<DrawCommand> queued = Queued();
        if (queued.size() != 1) return -1;
        return SheetIndexOf(11, queued[0]);
    }
};

TEST_F(ExplosionTest, StartsTheSixFrameBurstWhereItIsPut) {
    // In a new store the first claim lands in slot 0, the index the checks below use.
    RenewAnimationStore();
    Explosion explosion;
    explosion.SetPosition(100.9f, 50.2f);
    EXPECT_FALSE(explosion.finished);
    EXPECT_EQ(explosion.direction, None);
    EXPECT_EQ(explosion.halfWidth, 0.0f);
    EXPECT_EQ(explosion.halfHeight, 0.0f);
    ASSERT_EQ(explosion.animation, 0);
    const AnimationSlot& slot = animationStore->slots[0];
    EXPECT_EQ(slot.frames.capacity, 6);
    EXPECT_EQ(slot.ticksPerFrame, 2);
    EXPECT_EQ(slot.loop, 0);
    EXPECT_EQ(slot.visible, 1);
    EXPECT_EQ(slot.playing, 1);
    EXPECT_EQ(slot.reverse, 0);
    EXPECT_EQ(slot.current, 0);
    ASSERT_EQ(slot.frames.count, 6);
    for (int i = 0; i < 6; i++) {
        const DrawCommand& frame = *static_cast<DrawCommand*>(slot.frames.items[i]);
        EXPECT_EQ(SheetIndexOf(11, frame), i);
        EXPECT_EQ(frame.flip, 0);
    }
    // The slot holds whole pixels with the fraction cut off: 100.9 becomes 100.
    EXPECT_EQ(slot.x, 100);
    EXPECT_EQ(slot.y, 50);
    Recycle();
    explosion.Draw();
    std::vector<DrawCommand> queued = Queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].left, 100 - 27);  // 55 wide, centred
    EXPECT_EQ(queued[0].top, 50 - 36);
}

// The first frame shows for 2 ticks and the next four for 3 each, 14 in all. The last shows for
// ticks 15 to 17, tick 18 stops the animation while its picture stays up, and the following Update
// frees the slot: 2 + 12 + 4 = 18.
TEST_F(ExplosionTest, PlaysEighteenFramesThenFreesItsSlot) {
    // Made in a tick's update pass; then each frame: tick, draw; next tick: update.
    Explosion* explosion = new Explosion();
    explosion->SetPosition(200, 200);
    const int slot = explosion->animation;
    std::vector<int> drawn;
    int frames = 0;
    // The cap turns a burst that never finishes into a failed count instead of an endless loop.
    while (frames < 100) {
        if (frames > 0) {
            explosion->Update();
            if (explosion->finished) break;
        }
        TickAnimations();
        drawn.push_back(Shown(*explosion));
        frames++;
    }
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5}));
    EXPECT_EQ(animationStore->slots[slot].frames.count, 0);
    EXPECT_EQ(animationStore->slots[slot].visible, 0);
    EXPECT_EQ(Shown(*explosion), -1);
    delete explosion;

    const int lower = AddAnimation(1, 1, false);
    ASSERT_EQ(lower, slot);  // the freed slot is handed out next
}

// The new animation is meant to reuse the index the explosion held. An explosion that kept its id
// would move that slot to 30, empty it or draw it.
TEST_F(ExplosionTest, FinishedExplosionKeepsNoClaimOnItsOldSlot) {
    Explosion explosion;
    while (!explosion.finished) {
        TickAnimations();
        explosion.Update();
    }
    const int other = AddAnimation(1, 1, false);
    ASSERT_TRUE(AddFrame(other, 11, 0, 0, 55, 72, 0));
    explosion.SetPosition(30, 30);
    explosion.Update();
    EXPECT_EQ(animationStore->slots[other].frames.count, 1);
    EXPECT_EQ(animationStore->slots[other].x, 0);
    EXPECT_EQ(Shown(explosion), -1);
}

// SetPosition, Draw and Update must all cope with the id -1, and one Update is enough to finish.
TEST_F(ExplosionTest, NoFreeSlotFinishesAtOnceAndTouchesNothing) {
    FillAnimationStore();
    Explosion explosion;
    EXPECT_EQ(explosion.animation, -1);
    explosion.SetPosition(10, 10);
    EXPECT_EQ(Shown(explosion), -1);
    explosion.Update();
    EXPECT_TRUE(explosion.finished);
    for (const AnimationSlot& slot : animationStore->slots) {
        EXPECT_EQ(slot.frames.count, 1);
        EXPECT_EQ(slot.x, 0);
    }
}

TEST_F(ExplosionTest, ShortSheetPlaysTheFramesItHas) {
    ShortenSheet(11, 3);
    Explosion explosion;
    ASSERT_GE(explosion.animation, 0);
    EXPECT_EQ(animationStore->slots[explosion.animation].frames.count, 3);

    ShortenSheet(11, 0);
    Explosion empty;
    EXPECT_EQ(empty.animation, -1);
    const int claimed = AddAnimation(1, 1, false);  // the slot the empty one was offered
    ShortenSheet(11, 6);
    ASSERT_TRUE(AddFrame(claimed, 11, 0, 0, 55, 72, 0));
    // This explosion was built while the sheet had no frames, so it holds -1 and must leave the
    // claimed slot's frame alone, even though the sheet is whole again.
    empty.Update();
    EXPECT_TRUE(empty.finished);
    EXPECT_EQ(animationStore->slots[claimed].frames.count, 1);
}
}  // namespace
