// Animation store: playback timing tick by tick, slot claiming and storage reuse, the guards
// on invalid ids, and the frames that reach the render queue and the screen.
#include "render/animation_store.h"

#include <cstring>
#include <string>
#include <vector>

#include "render/render_queue.h"
#include "tests/render/render_fixture.h"

namespace {
// An animation of `frames` frames of the strip texture, frame i showing source column i.
int MakeStripAnimation(int frames, int ticksPerFrame, bool loop) {
    int id = AddAnimation(frames, ticksPerFrame, loop);
    for (int i = 0; i < frames; i++) AddFrame(id, kStripTexture, i, 0, 1, 1, 0);
    return id;
}

// --- Timing ----------------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    int frames;
    int ticksPerFrame;
    bool loop;
    bool reverse;              // RewindReverse after Rewind
    const char* currentAfter;  // the frame shown after each tick
    const char* playingAfter;  // IsPlaying after each tick
};

class Timing : public RenderTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(Timing, FollowsTheTickSchedule) {
    const TimingCase& c = GetParam();
    int id = MakeStripAnimation(c.frames, c.ticksPerFrame, c.loop);
    Rewind(id);
    if (c.reverse) RewindReverse(id);
    Play(id);
    std::string current;
    std::string playing;
    for (size_t tick = 0; tick < strlen(c.currentAfter); tick++) {
        TickAnimations();
        current += static_cast<char>('0' + animationStore->slots[id].current);
        playing += IsPlaying(id) ? '1' : '0';
    }
    EXPECT_EQ(current, c.currentAfter);
    EXPECT_EQ(playing, c.playingAfter);
}

// Frame 0 shows for ticksPerFrame ticks, every later frame for ticksPerFrame + 1.
INSTANTIATE_TEST_SUITE_P(
    Schedules, Timing,
    ::testing::Values(TimingCase{"one_frame_stops", 1, 2, false, false, "00000", "11000"},
                      TimingCase{"two_frames_looping_six", 2, 6, true, false,
                                 "000000111111100000001111111000", "111111111111111111111111111111"},
                      TimingCase{"three_frames_stop_on_last", 3, 1, false, false, "01122222", "11111000"},
                      TimingCase{"reverse_four_looping", 4, 1, true, true, "3221100332", "1111111111"},
                      TimingCase{"reverse_four_stop_on_first", 4, 1, false, true, "32211000", "11111110"},
                      TimingCase{"zero_ticks_every_tick", 3, 0, true, false, "1201201", "1111111"}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

class Animations : public RenderTest {};

TEST_F(Animations, RewindReloadsTheCountdownButRewindReverseDoesNot) {
    int id = MakeStripAnimation(4, 3, true);
    Play(id);
    TickAnimations();
    TickAnimations();
    EXPECT_EQ(animationStore->slots[id].countdown, 1);
    RewindReverse(id);
    EXPECT_EQ(animationStore->slots[id].current, 3);
    EXPECT_EQ(animationStore->slots[id].countdown, 1);
    EXPECT_TRUE(IsPlaying(id));
    Rewind(id);
    EXPECT_EQ(animationStore->slots[id].current, 0);
    EXPECT_EQ(animationStore->slots[id].countdown, 3);
    EXPECT_EQ(animationStore->slots[id].reverse, 0);
    EXPECT_TRUE(IsPlaying(id));  // rewinding leaves playback as it was
}

TEST_F(Animations, StoppedOrUnplayedAnimationsDoNotAdvance) {
    int id = MakeStripAnimation(2, 0, true);
    TickAnimations();
    EXPECT_EQ(animationStore->slots[id].current, 0);
    EXPECT_FALSE(IsPlaying(id));
}

// --- Claiming slots --------------------------------------------------------------------------

TEST_F(Animations, SlotWithoutFramesIsHandedOutAgain) {
    EXPECT_EQ(AddAnimation(2, 5, true), 0);
    EXPECT_EQ(AddAnimation(2, 7, false), 0);  // still free: no frame was added
    EXPECT_EQ(animationStore->slots[0].ticksPerFrame, 7);
    EXPECT_EQ(animationStore->slots[0].loop, 0);
    ASSERT_TRUE(AddFrame(0, kRedTexture, 0, 0, 0, 0, 0));
    EXPECT_EQ(AddAnimation(2, 5, true), 1);
}

TEST_F(Animations, ClearedSlotsKeepTheirStorageWhateverCapacityIsAsked) {
    ASSERT_EQ(MakeStripAnimation(3, 1, true), 0);
    ASSERT_EQ(MakeStripAnimation(2, 1, true), 1);
    void** storage = animationStore->slots[0].frames.items;
    EXPECT_EQ(AddAnimation(0, 1, true), -1);  // capacity 0 cannot give storage to a fresh slot
    ClearAll();
    EXPECT_EQ(AddAnimation(0, 4, false), 0);  // ...but a slot with storage is reused as it is
    EXPECT_EQ(animationStore->slots[0].frames.items, storage);
    EXPECT_EQ(animationStore->slots[0].frames.capacity, 3);
    EXPECT_EQ(animationStore->slots[0].frames.count, 0);
    EXPECT_EQ(animationStore->slots[0].countdown, 4);
    ASSERT_TRUE(AddFrame(0, kStripTexture, 0, 0, 1, 1, 0));
    void** storage1 = animationStore->slots[1].frames.items;
    EXPECT_EQ(AddAnimation(50, 4, false), 1);
    EXPECT_EQ(animationStore->slots[1].frames.items, storage1);
    EXPECT_EQ(animationStore->slots[1].frames.capacity, 2);
}

TEST_F(Animations, ClearAnimationFreesOneSlotAndResetsIt) {
    int a = MakeStripAnimation(2, 3, true);
    int b = MakeStripAnimation(2, 3, true);
    SetVisible(a, true);
    SetPosition(a, 10, 20);
    Play(a);
    TickAnimations();
    ClearAnimation(a);
    const AnimationSlot& s = animationStore->slots[a];
    EXPECT_EQ(s.frames.count, 0);
    EXPECT_EQ(s.playing + s.visible + s.reverse + s.loop, 0);
    EXPECT_EQ(s.current + s.ticksPerFrame + s.countdown + s.x + s.y, 0);
    EXPECT_EQ(animationStore->slots[b].frames.count, 2);
    EXPECT_EQ(AddAnimation(5, 1, false), a);
}

TEST_F(Animations, AllHundredSlotsTakenGivesMinusOne) {
    for (int i = 0; i < kAnimationSlots; i++) ASSERT_EQ(MakeStripAnimation(1, 1, false), i);
    EXPECT_EQ(AddAnimation(1, 1, false), -1);
}

TEST_F(Animations, FramesBeyondTheCapacityGrowTheList) {
    int id = AddAnimation(1, 1, true);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(AddFrame(id, kStripTexture, i, 0, 1, 1, 0));
    EXPECT_EQ(animationStore->slots[id].frames.count, 3);
}

// --- Invalid ids -----------------------------------------------------------------------------

// Each guarded operation on an id that is out of range, or in range but without frames, must
// leave the whole store untouched.
TEST_F(Animations, OperationsOnInvalidIdsDoNothing) {
    ASSERT_EQ(AddAnimation(2, 3, true), 0);  // slot 0: claimed, no frames
    ASSERT_EQ(MakeStripAnimation(2, 3, true), 0);
    ClearAnimation(0);
    ASSERT_EQ(AddAnimation(2, 3, true), 0);  // claimed again, storage but no frames
    for (int id : {-1, 100, 0, 5}) {
        std::vector<unsigned char> before(sizeof(AnimationStore));
        memcpy(before.data(), animationStore, sizeof(AnimationStore));
        SetVisible(id, true);
        SetPosition(id, 7, 9);
        Rewind(id);
        RewindReverse(id);
        Play(id);
        DrawAnimation(id);
        EXPECT_FALSE(IsPlaying(id)) << id;
        EXPECT_EQ(memcmp(before.data(), animationStore, sizeof(AnimationStore)), 0) << id;
        EXPECT_EQ(renderQueue->firstFree, 0) << id;
    }
    for (int id : {-1, 100, 5}) {
        EXPECT_FALSE(AddFrame(id, kRedTexture, 0, 0, 0, 0, 0)) << id;  // out of range or never claimed
        ClearAnimation(id);
    }
}

// --- Drawing ---------------------------------------------------------------------------------

TEST_F(Animations, DrawQueuesTheCurrentFrameCentredAtSourceSize) {
    int id = AddAnimation(2, 0, false);
    AddFrame(id, kWideTexture, 0, 0, 4, 4, 0);
    AddFrame(id, kWideTexture, 10, 6, 9, 5, 1);
    Rewind(id);
    Play(id);
    TickAnimations();  // to frame 1
    TickAnimations();  // tries past the end: stops on frame 1
    ASSERT_FALSE(IsPlaying(id));
    SetPosition(id, 100, 50);

    DrawAnimation(id);  // invisible: nothing
    EXPECT_EQ(renderQueue->firstFree, 0);
    SetVisible(id, true);
    DrawAnimation(id);  // stopped but visible: the current frame
    ASSERT_EQ(renderQueue->firstFree, 1);
    const DrawCommand& d = renderQueue->commands[0];
    EXPECT_EQ(d.textureId, kWideTexture);
    EXPECT_EQ(d.srcX, 10);
    EXPECT_EQ(d.srcY, 6);
    EXPECT_EQ(d.flip, 1);
    EXPECT_EQ(d.colour, 0xFFFFFFFFu);
    EXPECT_EQ(d.left, 96);  // 100 - 9 / 2
    EXPECT_EQ(d.top, 48);   // 50 - 5 / 2
    EXPECT_EQ(d.right, 105);
    EXPECT_EQ(d.bottom, 53);
}

TEST_F(Animations, DrawAllDrawsEveryVisibleAnimationInIdOrder) {
    // Three one-frame animations on the same spot: red (id 0), green (id 1, hidden), blue (id 2).
    for (int texture : {kRedTexture, kGreenTexture, kBlueTexture}) {
        int id = AddAnimation(1, 1, false);
        AddFrame(id, texture, 0, 0, 0, 0, 0);
        SetPosition(id, 200, 200);
        SetVisible(id, texture != kGreenTexture);
    }
    DrawAllAnimations();
    EXPECT_EQ(renderQueue->firstFree, 2);
    Flush();
    EXPECT_EQ(LitPixels(190, 190, 210, 210).size(), 64u);  // 8 x 8 centred on (200, 200)
    EXPECT_EQ(ReadPixel(196, 196), kBlue);                 // the highest id is drawn last
    EXPECT_EQ(ReadPixel(203, 203), kBlue);
}
}  // namespace
