// Frame composition and screenshot: the order of clear, animation tick, state Draw, sprite
// state, Flush and overlay, seen from inside a recording state and on the presented pixels.
#include "app/frame.h"

#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <filesystem>
#include <string>

#include "app/application.h"
#include "app/sfml_compat.h"
#include "app/state.h"
#include "render/animation_store.h"
#include "render/line.h"
#include "render/render_queue.h"
#include "tests/render/render_fixture.h"

namespace {
// What a state saw when the frame called it.
struct Seen {
    int draws = 0;
    int overlays = 0;
    int presentsAtDraw = -1, presentsAtOverlay = -1;  // PresentCount() when each was called
    GLfloat clearColour[4] = {0, 0, 0, 0};
    int animationFrameAtDraw = -1;
    GLint projectionDepth = 0, modelviewDepth = 0;  // matrix stack depths inside Draw
    bool queueFlushedAtOverlay = false;
    GLint matrixModeAtOverlay = 0;
    bool blend = false, texture = false, cull = true, depth = true, fog = true, colourMaterial = true,
         lighting = true;
    GLint blendSrc = 0, blendDst = 0, shadeModel = 0;
};

bool On(GLenum flag) {
    return glIsEnabled(flag) == GL_TRUE;
}

// Draw queues a red 8 x 8 sprite at (100, 100) after scrambling both matrices; DrawOverlay
// draws a green line through it.
class RecordingState : public State {
public:
    RecordingState(int stateId, int watchedAnimation) : State(stateId), animation(watchedAnimation) {}
    void Start() override {}
    void HandleInput() override {}
    void Update(float) override {}
    void End() override {}

    void Draw() override {
        seen.draws++;
        seen.presentsAtDraw = PresentCount();
        glGetFloatv(GL_COLOR_CLEAR_VALUE, seen.clearColour);
        seen.animationFrameAtDraw = animation >= 0 ? animationStore->slots[animation].current : -1;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &seen.projectionDepth);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &seen.modelviewDepth);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(50, 0, 0);
        glMatrixMode(GL_PROJECTION);
        QueueWhole(kRedTexture, 100, 100);
    }

    void DrawOverlay() override {
        seen.overlays++;
        seen.presentsAtOverlay = PresentCount();
        seen.queueFlushedAtOverlay = renderQueue->firstFree == 1 && renderQueue->inUse[0] == 0;
        glGetIntegerv(GL_MATRIX_MODE, &seen.matrixModeAtOverlay);
        seen.blend = On(GL_BLEND);
        seen.texture = On(GL_TEXTURE_2D);
        seen.cull = On(GL_CULL_FACE);
        seen.depth = On(GL_DEPTH_TEST);
        seen.fog = On(GL_FOG);
        seen.colourMaterial = On(GL_COLOR_MATERIAL);
        seen.lighting = On(GL_LIGHTING);
        glGetIntegerv(GL_BLEND_SRC, &seen.blendSrc);
        glGetIntegerv(GL_BLEND_DST, &seen.blendDst);
        glGetIntegerv(GL_SHADE_MODEL, &seen.shadeModel);
        DrawLine(90, 104, 120, 104, static_cast<int>(0xFF00FF00u));
    }

    Seen seen;
    int animation;
};

// The opposite of the sprite state, so that every setting of the frame shows.
void ScrambleGlState() {
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glBlendFunc(GL_ONE, GL_ZERO);
    glShadeModel(GL_FLAT);
}

class Frame : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        animation = AddAnimation(2, 0, true);
        AddFrame(animation, kRedTexture, 0, 0, 0, 0, 0);
        AddFrame(animation, kRedTexture, 0, 0, 0, 0, 0);
        Play(animation);
    }
    void TearDown() override {
        app->states.Clear();
        app->currentState = -1;
        for (float& c : app->clearColor) c = 0.0f;
        RenderTest::TearDown();
    }
    int animation = -1;
};

TEST_F(Frame, RunsTheStateBetweenClearTickFlushAndPresent) {
    RecordingState running(1, animation);
    RecordingState idle(2, -1);
    app->states.Push(&idle);
    app->states.Push(&running);
    app->currentState = 1;
    app->clearColor[0] = 0.0f;
    app->clearColor[1] = 0.0f;
    app->clearColor[2] = 1.0f;
    app->clearColor[3] = 1.0f;
    ScrambleGlState();
    int presents = PresentCount();

    RenderFrame();

    const Seen& s = running.seen;
    EXPECT_EQ(PresentCount(), presents + 1);  // one present, after Draw and DrawOverlay
    EXPECT_EQ(s.presentsAtDraw, presents);
    EXPECT_EQ(s.presentsAtOverlay, presents);
    EXPECT_EQ(s.draws, 1);
    EXPECT_EQ(s.overlays, 1);
    EXPECT_EQ(idle.seen.draws + idle.seen.overlays, 0);
    EXPECT_EQ(s.clearColour[2], 1.0f);     // cleared before Draw
    EXPECT_EQ(s.animationFrameAtDraw, 1);  // ticked before Draw
    EXPECT_EQ(s.projectionDepth, 2);       // both matrices pushed around Draw
    EXPECT_EQ(s.modelviewDepth, 2);
    EXPECT_TRUE(s.queueFlushedAtOverlay);
    EXPECT_EQ(s.matrixModeAtOverlay, GL_MODELVIEW);
    EXPECT_TRUE(s.blend && s.texture);
    EXPECT_FALSE(s.cull || s.depth || s.fog || s.colourMaterial || s.lighting);
    EXPECT_EQ(s.blendSrc, GL_SRC_ALPHA);
    EXPECT_EQ(s.blendDst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(s.shadeModel, GL_SMOOTH);

    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);

    // The presented picture (the swap keeps the back buffer, the same property the screenshot
    // relies on): blue clear, the red sprite where the restored matrices put it, and
    // the overlay's green line over it.
    EXPECT_EQ(ReadPixel(300, 300), kBlue);
    EXPECT_EQ(ReadPixel(101, 101), kRed);
    EXPECT_EQ(ReadPixel(151, 101), kBlue);
    EXPECT_EQ(LitPixels(99, 99, 109, 109).size(), 100u);  // nothing black: red, green and blue
    int greenPixels = 0;
    for (int y = 99; y < 109; y++) greenPixels += ReadPixel(104, y) == kGreen ? 1 : 0;
    EXPECT_EQ(greenPixels, 1);
}

TEST_F(Frame, WithoutAStateShowsOnlyTheClearColourButStillTicksAndFlushes) {
    RecordingState other(1, animation);
    app->states.Push(&other);
    app->currentState = 5;  // no such state
    app->clearColor[1] = 1.0f;
    app->clearColor[3] = 1.0f;
    ASSERT_TRUE(QueueWhole(kRedTexture, -20, 100));  // off screen: consumed, never visible

    RenderFrame();

    EXPECT_EQ(other.seen.draws + other.seen.overlays, 0);
    EXPECT_EQ(animationStore->slots[animation].current, 1);
    EXPECT_EQ(renderQueue->inUse[0], 0);
    for (int y : {0, 240, 479}) {
        for (int x : {0, 320, 639}) EXPECT_EQ(ReadPixel(x, y), kGreen) << x << "," << y;
    }
}

// --- Screenshot ------------------------------------------------------------------------------

// Runs the test body inside a scratch folder, since the screenshot goes to the current one.
class Screenshot : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        previous = std::filesystem::current_path();
        scratch = std::filesystem::temp_directory_path() / ("vantrosk_shot_" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(scratch);
        RenderTest::TearDown();
    }
    std::filesystem::path previous, scratch;
};

TEST_F(Screenshot, SavesTheWholeWindowUpright) {
    // A red sprite in the top-left corner of an otherwise black frame.
    ASSERT_TRUE(QueueWhole(kRedTexture, 0, 0));
    Flush();
    // The record's sizes differ from the window's here: only the real window size counts.
    app->screenWidth = app->logicalWidth = 320;
    app->screenHeight = app->logicalHeight = 200;
    TakeScreenshot();
    app->screenWidth = app->logicalWidth = 640;
    app->screenHeight = app->logicalHeight = 480;

    sf::Image shot;
    ASSERT_TRUE(shot.loadFromFile("screenshot.png"));
    sf::Vector2u windowSize = app->window->getSize();
    EXPECT_EQ(shot.getSize().x, windowSize.x);
    EXPECT_EQ(shot.getSize().y, windowSize.y);
    EXPECT_EQ(PixelAt(shot, 3, 3), sf::Color::Red);
    EXPECT_EQ(PixelAt(shot, 3, windowSize.y - 4), sf::Color::Black);
    EXPECT_EQ(PixelAt(shot, windowSize.x - 4, 3), sf::Color::Black);
}

TEST_F(Screenshot, ReplacesTheEarlierFile) {
    ASSERT_TRUE(QueueWhole(kRedTexture, 0, 0));
    Flush();
    TakeScreenshot();
    ClearForSprites();
    ASSERT_TRUE(QueueWhole(kGreenTexture, 0, 0));
    Flush();
    TakeScreenshot();

    sf::Image shot;
    ASSERT_TRUE(shot.loadFromFile("screenshot.png"));
    EXPECT_EQ(PixelAt(shot, 3, 3), sf::Color::Green);
}
}  // namespace
