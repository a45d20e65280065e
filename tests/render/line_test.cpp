// DrawLine: the exact pixels of the Bresenham walk, read back from the framebuffer, its colour,
// the 2D-texturing flag left as it was found, and solid lines at the scale of real displays.
#include "render/line.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "app/application.h"
#include "app/display_mode.h"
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

// An offscreen colour target of a whole display, so that displays larger than the test's X
// screen can be drawn at their real size and read back.
struct OffscreenTarget {
    PFNGLGENFRAMEBUFFERSEXTPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC deleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSEXTPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEREXTPROC bindRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSEXTPROC deleteRenderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEEXTPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC checkFramebufferStatus = nullptr;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    int width = 0, height = 0;

    template <typename T>
    void Find(T* function, const char* name) {
        *function = reinterpret_cast<T>(sf::Context::getFunction(name));
    }

    // Binds a width x height target; false when the context cannot make one.
    bool Open(int w, int h) {
        Find(&genFramebuffers, "glGenFramebuffersEXT");
        Find(&bindFramebuffer, "glBindFramebufferEXT");
        Find(&deleteFramebuffers, "glDeleteFramebuffersEXT");
        Find(&genRenderbuffers, "glGenRenderbuffersEXT");
        Find(&bindRenderbuffer, "glBindRenderbufferEXT");
        Find(&deleteRenderbuffers, "glDeleteRenderbuffersEXT");
        Find(&renderbufferStorage, "glRenderbufferStorageEXT");
        Find(&framebufferRenderbuffer, "glFramebufferRenderbufferEXT");
        Find(&checkFramebufferStatus, "glCheckFramebufferStatusEXT");
        if (!genFramebuffers || !bindFramebuffer || !deleteFramebuffers || !genRenderbuffers ||
            !bindRenderbuffer || !deleteRenderbuffers || !renderbufferStorage || !framebufferRenderbuffer ||
            !checkFramebufferStatus)
            return false;
        width = w;
        height = h;
        genRenderbuffers(1, &colour);
        bindRenderbuffer(GL_RENDERBUFFER_EXT, colour);
        renderbufferStorage(GL_RENDERBUFFER_EXT, GL_RGBA8, w, h);
        genFramebuffers(1, &framebuffer);
        bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer);
        framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
        return checkFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    }

    void Close() {
        if (bindFramebuffer) bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
        if (framebuffer && deleteFramebuffers) deleteFramebuffers(1, &framebuffer);
        if (colour && deleteRenderbuffers) deleteRenderbuffers(1, &colour);
        framebuffer = colour = 0;
    }

    // Lit (non-black) pixels, one flag per pixel, rows from the top of the display.
    std::vector<bool> Lit() const {
        std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<bool> lit(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < height; row++) {
            for (int col = 0; col < width; col++) {
                const unsigned char* p = &rgba[(static_cast<size_t>(row) * width + col) * 4];
                lit[static_cast<size_t>(height - 1 - row) * width + col] =
                    p[0] != 0 || p[1] != 0 || p[2] != 0;
            }
        }
        return lit;
    }
};

// What a drawn line looks like across its length: the first and last window pixel it covers
// along its axis, how many of those cross sections are empty, and its thinnest and thickest
// cross section (a cross section with a hole in it counts as thickness 0).
struct LineShape {
    int first = -1, last = -1;
    int gaps = 0;
    int thinnest = 1 << 30, thickest = 0;
};

LineShape MeasureLine(const std::vector<bool>& lit, int width, int height, bool horizontal) {
    LineShape shape;
    int along = horizontal ? width : height;
    int across = horizontal ? height : width;
    std::vector<int> count(static_cast<size_t>(along), 0), low(static_cast<size_t>(along), across),
        high(static_cast<size_t>(along), -1);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            if (!lit[static_cast<size_t>(y) * width + x]) continue;
            int a = horizontal ? x : y;
            int c = horizontal ? y : x;
            count[a]++;
            low[a] = std::min(low[a], c);
            high[a] = std::max(high[a], c);
        }
    }
    for (int a = 0; a < along; a++) {
        if (count[a] == 0) continue;
        if (shape.first < 0) shape.first = a;
        shape.last = a;
    }
    for (int a = shape.first; a >= 0 && a <= shape.last; a++) {
        if (count[a] == 0) shape.gaps++;
        int thickness = count[a] == high[a] - low[a] + 1 ? count[a] : 0;
        shape.thinnest = std::min(shape.thinnest, thickness);
        shape.thickest = std::max(shape.thickest, thickness);
    }
    return shape;
}

struct DisplayCase {
    const char* name;
    int width, height;  // the display the game chooses, full screen
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

// Draws the meter frame's lines on a whole display at the game's scale for it.
class LineAtScale : public RenderTest, public ::testing::WithParamInterface<DisplayCase> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        saved = *app;
    }

    void TearDown() override {
        target.Close();
        *app = saved;  // back to the test window's 640 x 480 at scale 1
        SetUpProjection(app);
        RenderTest::TearDown();
    }

    OffscreenTarget target;
    Application saved;
};

TEST_P(LineAtScale, StaysSolidAndScaleThick) {
    const DisplayCase& d = GetParam();
    sf::VideoMode mode = MakeVideoMode(static_cast<unsigned>(d.width), static_cast<unsigned>(d.height), 32);
    DisplayChoice choice = ChooseDisplayMode(mode, {mode}, [](const sf::VideoMode&) { return true; });
    ASSERT_TRUE(choice.fullscreen);
    app->screenWidth = choice.screenWidth;
    app->screenHeight = choice.screenHeight;
    app->scale = choice.scale;
    ASSERT_TRUE(target.Open(d.width, d.height)) << "no offscreen target for " << d.name;
    SetUpProjection(app);

    struct Stroke {
        const char* name;
        int x0, y0, x1, y1;
    };
    // The meter frame's top and right sides.
    for (const Stroke& s : {Stroke{"horizontal", 145, 5, 251, 5}, Stroke{"vertical", 251, 5, 251, 26}}) {
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLine(s.x0, s.y0, s.x1, s.y1, static_cast<int>(0xFFFFFFFFu));
        bool horizontal = s.y0 == s.y1;
        LineShape shape = MeasureLine(target.Lit(), d.width, d.height, horizontal);
        int length = horizontal ? s.x1 - s.x0 : s.y1 - s.y0;
        SCOPED_TRACE(std::string(d.name) + " " + s.name);
        ASSERT_GE(shape.first, 0) << "nothing drawn";
        EXPECT_GE(shape.last - shape.first + 1, static_cast<int>(length * choice.scale));
        EXPECT_EQ(shape.gaps, 0);
        EXPECT_GE(shape.thinnest, static_cast<int>(std::ceil(choice.scale - 1.0f)));
        EXPECT_LE(shape.thickest, static_cast<int>(std::floor(choice.scale + 1.0f)));
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, LineAtScale,
                         ::testing::Values(DisplayCase{"vga", 640, 480}, DisplayCase{"sxga", 1280, 1024},
                                           DisplayCase{"full_hd", 1920, 1080}),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });
}  // namespace
