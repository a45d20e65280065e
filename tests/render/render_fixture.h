// Shared set-up for the rendering tests: the real test window, a texture store holding small
// fixture pictures, a fresh render queue and animation store per test, and counters for
// texture binds and presents.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "tests/support/test_window.h"

// Texture ids of the fixture store.
enum FixtureTexture {
    kRedTexture = 0,        // 8 x 8 opaque red
    kGreenTexture = 1,      // 8 x 8 opaque green
    kBlueTexture = 2,       // 8 x 8 opaque blue
    kQuadrantTexture = 3,   // 2 x 2: red top left, green top right, blue bottom left, white bottom right
    kWhiteTexture = 4,      // 8 x 8 opaque white
    kOddTexture = 5,        // 5 x 3 opaque white, for placement with odd sizes
    kStripTexture = 6,      // 4 x 1: red, green, blue, white from left to right
    kWideTexture = 7,       // 62 x 40 opaque white
    kUnloadedTexture = 8,   // size set but no GL name
    kNoWidthTexture = 9,    // GL name but width 0
    kNoHeightTexture = 10,  // GL name but height 0
    kSharpTexture = 11,     // 8 x 8, alpha only 0 or 255: red, green, blue and white squares in the
                            // top left 3 x 3, clear elsewhere
    kBeyondAssets = 12,     // a fully loaded store slot outside the asset table's ids
};

extern const Rgba kBlack, kRed, kGreen, kBlue, kWhite, kClear;

// Queues a sprite with the callers' usual defaults: whole texture at source size, opaque white.
bool QueueWhole(int textureId, int x, int y, int anchor = 0, int flip = 0);

// Every pixel of the rectangle [x0, x1) x [y0, y1) that is not black.
std::set<std::pair<int, int>> LitPixels(int x0, int y0, int x1, int y1);

// glBindTexture calls made while counting is on (the real call always goes through).
void StartCountingBinds();
int StopCountingBinds();

// Presents (sf::Window::display) made so far, by the game or the tests.
int PresentCount();

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
