// DrawLine: the exact pixels of the Bresenham walk, read back from the framebuffer, its colour,
// and the 2D-texturing flag left as it was found.
#include "render/line.h"

#include <SFML/OpenGL.hpp>
#include <vector>

#include "assets/texture_store.h"
#include "tests/render/render_fixture.h"

namespace {
typedef std::set<std::pair<int, int>> PixelSet;

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> points;  // relative to the origin below
};

const int kOriginX = 50;  // lines are drawn away from the screen edge
const int kOriginY = 50;

// A point at integer coordinates sits on a pixel corner, so which pixel it lights is the
// rasterizer's tie rule (Mesa takes the row above in the y-down logical screen). The offset is
// measured with a plain GL point and then applies to every point DrawLine emits.
std::pair<int, int> PointOffset() {
    glDisable(GL_TEXTURE_2D);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_POINTS);
    glColor4ub(255, 255, 255, 255);
    glVertex2i(30, 30);
    glEnd();
    PixelSet lit = LitPixels(28, 28, 33, 33);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    if (lit.size() != 1) return {99, 99};  // not one pixel per point: every line case fails
    return {lit.begin()->first - 30, lit.begin()->second - 30};
}

class LinePixels : public RenderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LinePixels, LightsExactlyTheWalkedPixels) {
    const LineCase& c = GetParam();
    std::pair<int, int> offset = PointOffset();
    DrawLine(kOriginX + c.x0, kOriginY + c.y0, kOriginX + c.x1, kOriginY + c.y1,
             static_cast<int>(0xFFFFFFFFu));
    PixelSet expected;
    for (const auto& p : c.points)
        expected.insert({kOriginX + p.first + offset.first, kOriginY + p.second + offset.second});
    EXPECT_EQ(LitPixels(kOriginX - 10, kOriginY - 10, kOriginX + 10, kOriginY + 10), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, LinePixels,
    ::testing::Values(
        LineCase{"single_point", 3, 3, 3, 3, {{3, 3}}},
        LineCase{"shallow", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        LineCase{"diagonalish", 0, 0, 4, 3, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}}},
        // The reverse walk takes a different middle pixel.
        LineCase{"diagonalish_reversed", 4, 3, 0, 0, {{4, 3}, {3, 2}, {2, 2}, {1, 1}, {0, 0}}},
        LineCase{"steep_up_left", 0, 0, -2, -5, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}, {-2, -4}, {-2, -5}}},
        LineCase{"horizontal_left", 2, 0, -2, 0, {{2, 0}, {1, 0}, {0, 0}, {-1, 0}, {-2, 0}}},
        LineCase{"vertical_down", 0, -1, 0, 2, {{0, -1}, {0, 0}, {0, 1}, {0, 2}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

class Line : public RenderTest {};

TEST_F(Line, RestoresTheTextureFlagEitherWay) {
    for (bool textured : {true, false}) {
        if (textured) {
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        DrawLine(10, 10, 20, 10, static_cast<int>(0xFFFFFFFFu));
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), textured ? GL_TRUE : GL_FALSE)
            << "textured before: " << textured;
    }
}

TEST_F(Line, IsUntexturedAndTakesItsColour) {
    // A bound red texture would tint the points if texturing stayed on during the line.
    std::pair<int, int> offset = PointOffset();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureStore->glName[kRedTexture]));
    DrawLine(10, 10, 12, 10, static_cast<int>(0xFF00FF00u));  // opaque green
    DrawLine(10, 12, 12, 12, static_cast<int>(0xFF0000FFu));  // opaque blue: channel order checked
    EXPECT_EQ(ReadPixel(11 + offset.first, 10 + offset.second), kGreen);
    EXPECT_EQ(ReadPixel(11 + offset.first, 12 + offset.second), kBlue);
}
}  // namespace
