// Shared set-up for the object tests: the real render queue and animation store, and a texture
// store holding real GL textures laid out like the game's sheets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/render_queue.h"

// Colours of the sheet textures: the left half of every 90-pixel cell of the player sheet is
// kLeftHalfRgba and the right half kRightHalfRgba, so a mirrored frame shows them swapped.
const uint32_t kLeftHalfRgba = 0xFF0000FFu;   // red, as RGBA bytes in memory order (little endian)
const uint32_t kRightHalfRgba = 0xFFFF0000u;  // blue

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override;     // empty render queue and animation store, every sheet complete
    void TearDown() override;  // leaves the stores empty for the next test

    // Keeps only the first `count` frames of sheet `texture` (restored by the next SetUp).
    static void ShortenSheet(int texture, int count);

    // The commands queued since the last Recycle, in queue order.
    static std::vector<DrawCommand> Queued();

    // Index of the sheet frame whose rectangle `command` draws from, or -1.
    static int SheetIndexOf(int texture, const DrawCommand& command);

    // Replaces the animation store with a new one whose slots have never held storage, so that
    // the capacities asked for show in the slots.
    static void RenewAnimationStore();

    // Claims every free animation slot with a one-frame animation.
    static void FillAnimationStore();
};
