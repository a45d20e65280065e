// The player: its ten animations, direction changes, the screen wrap and the knock-out sequence,
// all observed in the real animation store and render queue.
#include "objects/player.h"

#include <gtest/gtest.h>

#include <set>

#include "render/animation_store.h"
#include "tests/objects/object_fixture.h"
#include "tests/support/test_window.h"

namespace {
// The helpers look at a player from two sides: Slot and VisibleSlots read the animation store,
// while Shown reads what Draw puts into the render queue.
class PlayerTest : public ObjectTest {
protected:
    // The id indexes the array unchecked, so it must not be -1. The reference follows later ticks,
    // but ends with the store it came from.
    static const AnimationSlot& Slot(int id) { return animationStore->slots[id]; }

    // The frame the player would show now: sheet index and flip, or {-1, -1} for nothing drawn.
    static std::pair<int, int> Shown(Player& player) {
        Recycle();
        player.Draw();
        std::vector<DrawCommand> queued = Queued();
        if (queued.size() != 1) return {-1, -1};
        // The index is looked up in the command's own texture, so the knock-out picture and the
        // first sober picture both give 0. Tests that must tell them apart also check textureId.
        return {SheetIndexOf(queued[0].textureId, queued[0]), queued[0].flip};
    }

    static int VisibleSlots() {
        int visible = 0;
        // Visible is 0 or 1, so the sum is a count.
        for (const AnimationSlot& slot : animationStore->slots) visible += slot.visible;
        return visible;
    }
};

struct FrameRef {
    int texture, index, flip;
};

// The expected build of one animation. The field is a pointer to member, so one loop can read
// every id of the player as player.*c.field.
struct AnimationCase {
    const char* name;
    int Player::*field;
    int slot;  // creation order
    int ticksPerFrame;
    bool loop;
    // In the order they are added; the size is also the capacity the player should have asked for.
    std::vector<FrameRef> frames;
};

TEST_F(PlayerTest, InitBuildsTheTenAnimationsInOrder) {
    const AnimationCase cases[] = {
        {"back_still", &Player::animBackStill, 0, 2, false, {{1, 1, 0}}},
        {"back_walk", &Player::animBackWalk, 1, 6, true, {{1, 2, 0}, {1, 3, 0}}},
        {"front_still", &Player::animFrontStill, 2, 2, false, {{1, 4, 0}}},
        {"front_walk", &Player::animFrontWalk, 3, 6, true, {{1, 5, 0}, {1, 6, 0}}},
        {"left_still", &Player::animLeftStill, 4, 2, false, {{1, 7, 1}}},
        {"left_walk", &Player::animLeftWalk, 5, 6, true, {{1, 8, 1}, {1, 7, 1}, {1, 9, 1}, {1, 7, 1}}},
        {"right_still", &Player::animRightStill, 6, 2, false, {{1, 7, 0}}},
        {"right_walk", &Player::animRightWalk, 7, 6, true, {{1, 8, 0}, {1, 7, 0}, {1, 9, 0}, {1, 7, 0}}},
        {"sober", &Player::animSober, 8, 20, true, {{10, 0, 0}, {10, 1, 0}, {10, 2, 0}}},
        {"hit", &Player::animHit, 9, 120, false, {{1, 0, 0}}},
    };
    // Needed before the player is built: slot numbers 0 to 9 hold only in an empty store, and a
    // reused slot could show an older capacity.
    RenewAnimationStore();
    Player player;
    EXPECT_EQ(player.x, 320.0f);
    EXPECT_EQ(player.y, 240.0f);
    EXPECT_EQ(player.halfWidth, 25.0f);
    EXPECT_EQ(player.halfHeight, 3.0f);
    EXPECT_EQ(player.direction, None);
    EXPECT_EQ(player.drunkLevel, 0);
    EXPECT_EQ(player.currentAnim, -1);
    EXPECT_FALSE(player.walking);
    EXPECT_FALSE(player.sober);
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An ASSERT, because the id is compared with the slot whose contents are read next, and a
        // mismatch would make those checks meaningless.
        ASSERT_EQ(player.*c.field, c.slot);
        const AnimationSlot& slot = Slot(c.slot);
        EXPECT_EQ(slot.ticksPerFrame, c.ticksPerFrame);
        EXPECT_EQ(slot.loop, c.loop ? 1 : 0);
        EXPECT_EQ(slot.frames.capacity, static_cast<int>(c.frames.size()));
        // Building an animation neither starts nor shows it; that waits for SetDirection or the
        // knock-out.
        EXPECT_EQ(slot.playing, 0);
        EXPECT_EQ(slot.visible, 0);
        ASSERT_EQ(slot.frames.count, static_cast<int>(c.frames.size()));
        for (size_t i = 0; i < c.frames.size(); i++) {
            const DrawCommand& frame = *static_cast<DrawCommand*>(slot.frames.items[i]);
            EXPECT_EQ(frame.textureId, c.frames[i].texture) << "frame " << i;
            EXPECT_EQ(SheetIndexOf(c.frames[i].texture, frame), c.frames[i].index) << "frame " << i;
            EXPECT_EQ(frame.flip, c.frames[i].flip) << "frame " << i;
        }
    }
    EXPECT_EQ(Shown(player).first, -1);  // nothing shown before the first direction
}

// Direction and walking together choose the animation; the pointer to member names the id that
// should become current.
struct DirectionCase {
    const char* name;
    int direction;
    bool walking;
    int Player::*expected;
};

// One player runs through all the cases, so each SetDirection must also hide the animation of the
// case before it. A single visible slot at the end of each pass proves that.
TEST_F(PlayerTest, SetDirectionShowsOnlyTheChosenAnimationFromItsEnd) {
    const DirectionCase cases[] = {
        {"up", Up, false, &Player::animBackStill},
        {"up_walking", Up, true, &Player::animBackWalk},
        {"right", Right, false, &Player::animRightStill},
        {"right_walking", Right, true, &Player::animRightWalk},
        {"down", Down, false, &Player::animFrontStill},
        {"down_walking", Down, true, &Player::animFrontWalk},
        {"left", Left, false, &Player::animLeftStill},
        {"left_walking", Left, true, &Player::animLeftWalk},
    };
    Player player;
    // Set while no animation is current, so the slot coordinates checked below show that
    // SetDirection hands the stored position on to the animation it starts.
    player.SetPosition(100.8f, -7.9f);
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before SetDirection, which reads walking to choose between the standing and
        // the walking animation.
        player.walking = c.walking;
        player.SetDirection(c.direction);
        EXPECT_EQ(player.direction, c.direction);
        ASSERT_EQ(player.currentAnim, player.*c.expected);
        const AnimationSlot& slot = Slot(player.currentAnim);
        EXPECT_EQ(slot.visible, 1);
        EXPECT_EQ(slot.playing, 1);
        EXPECT_EQ(slot.reverse, 1);
        // Direction animations start at the last frame and run in reverse: the left walk has 4
        // frames and starts at index 3.
        EXPECT_EQ(slot.current, slot.frames.count - 1);
        EXPECT_EQ(slot.countdown, slot.ticksPerFrame);
        EXPECT_EQ(slot.x, 100);
        EXPECT_EQ(slot.y, -7);
        EXPECT_EQ(VisibleSlots(), 1);
    }
}

// The left walk is built as 8, 7, 9, 7, so in reverse it shows 7, 9, 7, 8 and then starts again at
// 7.
TEST_F(PlayerTest, WalkingLeftRunsTheMirroredCycleBackwards) {
    Player player;
    player.walking = true;
    player.SetDirection(Left);
    // Last frame first (the standing side picture), then the third, second, first and round again;
    // the first frame shown stays 6 ticks, every later one 7.
    std::vector<int> expected;
    // Six entries of sheet index 7, then five runs of seven, give 6 + 35 = 41 ticks, enough to
    // pass the loop point.
    expected.insert(expected.end(), 6, 7);
    for (int sheetIndex : {9, 7, 8, 7, 9}) expected.insert(expected.end(), 7, sheetIndex);
    for (size_t tick = 0; tick < expected.size(); tick++) {
        TickAnimations();
        std::pair<int, int> shown = Shown(player);
        ASSERT_EQ(shown.first, expected[tick]) << "after tick " << tick + 1;
        ASSERT_EQ(shown.second, 1) << "after tick " << tick + 1;
    }
}

TEST_F(PlayerTest, NoDirectionHidesAndKeepsTheAnimationId) {
    // The value 7 names no direction and must act like None. The cast gives both list entries the
    // type int, without which the list's type could not be deduced.
    for (int hidden : {static_cast<int>(None), 7}) {
        Player player;
        player.SetDirection(Down);
        const int shownBefore = player.currentAnim;
        ASSERT_EQ(Shown(player).first, 4);
        player.SetDirection(hidden);
        EXPECT_EQ(player.direction, hidden);
        // The id outlives the hiding, so currentAnim alone does not tell whether anything is on
        // screen.
        EXPECT_EQ(player.currentAnim, shownBefore);
        EXPECT_EQ(Shown(player).first, -1);
        EXPECT_EQ(VisibleSlots(), 0);
        ClearAll();
    }
}

TEST_F(PlayerTest, DrawsTheCurrentFrameCentredAndMirroredOnScreen) {
    Player player;
    player.SetDirection(Left);
    player.SetPosition(200.9f, 150.2f);
    const AnimationSlot& slot = Slot(player.currentAnim);
    EXPECT_EQ(slot.x, 200);
    EXPECT_EQ(slot.y, 150);
    ClearForSprites();
    Recycle();
    player.Draw();
    std::vector<DrawCommand> queued = Queued();
    ASSERT_EQ(queued.size(), 1u);
    // The frame is 90 pixels square, so its edges lie 45 from the centre at (200, 150): 155 and
    // 245 across, 105 at the top.
    EXPECT_EQ(queued[0].left, 155);
    EXPECT_EQ(queued[0].top, 105);
    EXPECT_EQ(queued[0].right, 245);
    Flush();
    // Left-facing: the side picture mirrored, so its right half now shows on the left.
    EXPECT_EQ(ReadPixel(160, 150), (Rgba{0, 0, 255, 255}));
    // Column 240 is 85 pixels into the picture, which mirrored is about 5 from the source's left
    // edge, hence red.
    EXPECT_EQ(ReadPixel(240, 150), (Rgba{255, 0, 0, 255}));
}

// Where no wrap is expected, the wrapped position repeats the start.
struct WrapCase {
    const char* name;
    float x, y;
    float wrappedX, wrappedY;
};

// Left and top wrap only beyond -25 and -28, while right and bottom wrap on reaching 665 and 508.
// The landing points lie inside the opposite limits, 656 below 665 and -16 above -25, so the next
// update does not throw the player back.
TEST_F(PlayerTest, WrapsAroundTheScreenEdgesWithTheirMargins) {
    const WrapCase cases[] = {
        {"left_edge_box_just_gone", -25.5f, 240, 656, 240},
        {"left_edge_box_touching", -25.0f, 240, -25.0f, 240},
        {"right_edge_box_gone", 665.0f, 240, -16, 240},
        {"right_edge_box_touching", 664.9f, 240, 664.9f, 240},
        {"top_beyond_margin", 320, -28.5f, 320, 496},
        {"top_at_margin", 320, -28.0f, 320, -28.0f},
        {"bottom_beyond_margin", 320, 508.0f, 320, -16},
        {"bottom_inside_margin", 320, 507.9f, 320, 507.9f},
        {"corner_both_axes", -30.0f, 510.0f, 656, -16},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        // A new player has drunkLevel 0, and Update would then start the knock-out and replace the
        // animation under test.
        player.drunkLevel = 100;
        // Gives the player a current animation, since the Slot calls below cannot take -1.
        player.SetDirection(Down);
        player.SetPosition(c.x, c.y);
        player.Update();
        EXPECT_EQ(player.x, c.wrappedX);
        EXPECT_EQ(player.y, c.wrappedY);
        // Only the fields move; the animation follows at the next SetPosition.
        EXPECT_EQ(Slot(player.currentAnim).x, static_cast<int>(c.x));
        EXPECT_EQ(Slot(player.currentAnim).y, static_cast<int>(c.y));
        ClearAll();
    }
}

// One pass of the game loop as far as the player is concerned: update, then the animation tick.
void Frame(Player& player) {
    player.Update();
    TickAnimations();
}

TEST_F(PlayerTest, KnockOutThenSober) {
    Player player;
    player.SetPosition(101.5f, 99.5f);
    player.SetDirection(Up);
    player.drunkLevel = 0;
    // The first Update at level 0 sets sober at once and swaps the standing picture for the
    // knock-out, which plays forwards at the stored position.
    player.Update();
    EXPECT_TRUE(player.sober);
    ASSERT_EQ(player.currentAnim, player.animHit);
    EXPECT_EQ(Slot(player.animBackStill).visible, 0);
    EXPECT_EQ(Slot(player.animHit).visible, 1);
    EXPECT_EQ(Slot(player.animHit).reverse, 0);
    EXPECT_EQ(Slot(player.animHit).x, 101);
    EXPECT_EQ(Slot(player.animHit).y, 99);
    EXPECT_EQ(Shown(player).first, 0);

    int ticks = 0;
    while (IsPlaying(player.animHit) && ticks < 500) {
        TickAnimations();
        ticks++;
        // Update is skipped after the tick that stops the animation, so that the change to the
        // sober animation can be checked on its own below.
        if (IsPlaying(player.animHit)) {
            player.Update();
            ASSERT_EQ(player.currentAnim, player.animHit) << "tick " << ticks;
        }
    }
    // The single frame lasts its 120 ticks, and one more tick finds no next frame and stops.
    EXPECT_EQ(ticks, 121);
    EXPECT_EQ(Shown(player).first, 0);  // stopped, still shown

    player.Update();
    ASSERT_EQ(player.currentAnim, player.animSober);
    EXPECT_TRUE(IsPlaying(player.animSober));
    EXPECT_EQ(Slot(player.animHit).visible, 0);
    EXPECT_EQ(Shown(player).first, 0);  // frame 0 of the sober sheet
    EXPECT_EQ(Queued()[0].textureId, 10);

    // Once sober it keeps looping; later updates do not restart it.
    for (int i = 0; i < 21; i++) Frame(player);
    // The first frame lasts 20 ticks and the 21st moves to index 1. An Update that restarted the
    // animation would have left it at 0.
    EXPECT_EQ(Slot(player.animSober).current, 1);
    EXPECT_TRUE(player.sober);
}

// The knock-out runs on in its slot even while another animation is shown, and Update waits for
// its end before going sober.
TEST_F(PlayerTest, PickupDuringTheKnockOutDelaysButDoesNotRestartIt) {
    Player player;
    player.SetDirection(Down);
    player.drunkLevel = 0;
    Frame(player);  // knock-out starts
    for (int i = 0; i < 10; i++) Frame(player);
    player.drunkLevel = 10;  // a pickup
    Frame(player);
    EXPECT_EQ(player.currentAnim, player.animHit);  // the picture stays until a direction is set
    EXPECT_EQ(Slot(player.animHit).visible, 1);
    player.SetDirection(Down);
    EXPECT_EQ(player.currentAnim, player.animFrontStill);
    player.drunkLevel = 0;  // worn off again while the knock-out is still running
    // The ticks so far: one at the start, ten in the loop and one after the pickup.
    int ticks = 12;
    while (IsPlaying(player.animHit) && ticks < 500) {
        player.Update();
        // With the level back at 0, Update must not bring the knock-out picture back over the
        // direction set in between.
        ASSERT_EQ(player.currentAnim, player.animFrontStill) << "tick " << ticks;
        TickAnimations();
        ticks++;
    }
    EXPECT_EQ(ticks, 121);  // the knock-out was never rewound
    player.Update();
    EXPECT_EQ(player.currentAnim, player.animSober);
    EXPECT_TRUE(IsPlaying(player.animSober));
    EXPECT_EQ(Slot(player.animFrontStill).visible, 0);
}

TEST_F(PlayerTest, StaysPlayingWhileDrunk) {
    Player player;
    player.drunkLevel = 1;
    player.SetDirection(Right);
    // Longer than the 121 ticks of a knock-out, so one started by mistake would have shown itself
    // by the end.
    for (int i = 0; i < 200; i++) Frame(player);
    EXPECT_FALSE(player.sober);
    EXPECT_EQ(player.currentAnim, player.animRightStill);
    EXPECT_FALSE(IsPlaying(player.animHit));
}

// Missing frames are left out of an animation, and an animation left with none gets the id -1 and
// keeps no slot.
TEST_F(PlayerTest, ShortSheetsSkipMissingFramesWithoutSharingSlots) {
    ShortenSheet(1, 8);   // no walking side frames 8 and 9
    ShortenSheet(10, 0);  // no sober character at all
    Player player;
    // Of the frames 8, 7, 9, 7 only the two uses of 7 remain.
    EXPECT_EQ(Slot(player.animLeftWalk).frames.count, 2);
    EXPECT_EQ(Slot(player.animRightWalk).frames.count, 2);
    EXPECT_EQ(player.animSober, -1);
    std::set<int> ids;
    for (int id : {player.animBackStill, player.animBackWalk, player.animFrontStill, player.animFrontWalk,
                   player.animLeftStill, player.animLeftWalk, player.animRightStill, player.animRightWalk,
                   player.animHit}) {
        EXPECT_GE(id, 0);
        ids.insert(id);
    }
    // Nine distinct ids show that no two animations were given the same slot.
    EXPECT_EQ(ids.size(), 9u);
    player.walking = true;
    player.SetDirection(Left);
    EXPECT_EQ(Shown(player), std::make_pair(7, 1));
    player.drunkLevel = 0;
    // 130 passes outlast the knock-out, so the player reaches the switch to the sober animation,
    // whose id is -1.
    for (int i = 0; i < 130; i++) Frame(player);
    EXPECT_EQ(player.currentAnim, -1);  // no sober picture to show
    EXPECT_EQ(Shown(player).first, -1);
}

TEST_F(PlayerTest, EmptyPlayerSheetLeavesOnlyTheSoberAnimation) {
    ShortenSheet(1, 0);
    Player player;
    EXPECT_EQ(player.animBackStill, -1);
    EXPECT_EQ(player.animHit, -1);
    // The nine failed animations before it kept no slot, so the sober one gets the first.
    EXPECT_EQ(player.animSober, 0);
    player.SetDirection(Down);
    EXPECT_EQ(Shown(player).first, -1);
    EXPECT_EQ(Slot(0).visible, 0);  // the sober slot is not taken for the front view
}

TEST_F(PlayerTest, FullAnimationStoreDrawsNothing) {
    FillAnimationStore();
    Player player;
    EXPECT_EQ(player.animBackStill, -1);
    EXPECT_EQ(player.animSober, -1);
    player.SetDirection(Down);
    player.SetPosition(10, 10);
    player.drunkLevel = 0;
    // The first Update starts a knock-out that has no animation and the second moves on from it;
    // neither may use -1 as an index.
    player.Update();
    player.Update();
    EXPECT_TRUE(player.sober);
    EXPECT_EQ(Shown(player).first, -1);
    // The player moved to x = 10, so a slot touched by mistake would no longer be at 0.
    for (const AnimationSlot& slot : animationStore->slots) EXPECT_EQ(slot.x, 0);
}
}  // namespace
