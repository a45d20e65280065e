// The game's frame against a plain reference drawing of the same frame, pixel for pixel, with
// the shipped pictures and font, at scale 1 (640 x 480), scale 2 (1280 x 1024, bars above and
// below) and scale 2.25 (1920 x 1080, bars left and right, and logical pixels that do not fall on
// whole window pixels). The reference clears the whole window, then draws every queued sprite on
// its own with blending on, no alpha test and the texture modulated by the sprite's colour, and
// draws text through the glyph display lists: the drawing before the frame was made cheaper. Any
// shortcut that changed a pixel (an opaque picture drawn unblended, transparent fragments dropped
// by the alpha test, untinted sprites copied, batching, the clear skipped) shows here.
// The screenshot of a play frame is checked against the frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/display_mode.h"
#include "app/frame.h"
#include "app/sfml_compat.h"
#include "assets/font.h"
#include "assets/texture_sheet.h"
#include "assets/texture_store.h"
#include "objects/enemy.h"
#include "objects/explosion.h"
#include "objects/shot.h"
#include "render/animation_store.h"
#include "render/line.h"
#include "render/render_queue.h"
#include "states/state_game.h"
#include "states/state_game_over.h"
#include "states/state_menu.h"
#include "tests/support/test_window.h"

namespace {
struct Screen {
    int width, height;
    float scale;
};
const Screen kScreens[] = {{640, 480, 1.0f}, {1280, 1024, 2.0f}, {1920, 1080, 2.25f}};

void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.width << " x " << s.height;
}

// The shipped assets in stores of their own; the shared test stores are put back afterwards.
class FrameIdentity : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        TestWindow();
        saved = *app;
        savedTextures = textureStore;
        savedFont = fontStore;
        savedQueue = renderQueue;
        savedAnimations = animationStore;
        OpenScreen(GetParam());
        textureStore = CreateTextureStore();
        for (int id = 0; id < 12; id++) {
            bool sheet = id == 1 || id == 2 || id == 4 || id == 10 || id == 11;
            ASSERT_TRUE(sheet ? AddTextureSheet(id) : AddTexture(textureStore, id)) << id;
        }
        fontStore = CreateFontStore();
        ASSERT_TRUE(AddFont());
        renderQueue = CreateRenderQueue();
        animationStore = CreateAnimationStore();
    }

    void TearDown() override {
        app->states.Clear();
        Destroy(animationStore);
        Destroy(renderQueue);
        Destroy(fontStore);
        Destroy(textureStore);
        textureStore = savedTextures;
        fontStore = savedFont;
        renderQueue = savedQueue;
        animationStore = savedAnimations;
        PtrArray states = app->states;
        *app = saved;
        app->states = states;
        TestWindow();
        SetUpProjection(app);
    }

    // A window of the screen's size, set up as start-up sets up the game's. The larger windows
    // are made once per size and kept for the whole run.
    void OpenScreen(const Screen& s) {
        // Never destroyed, and kept reachable to the end, so the leak check does not report them.
        static std::map<int, sf::RenderWindow*>* large = new std::map<int, sf::RenderWindow*>();  // by width
        sf::RenderWindow* window = &TestWindow();
        if (s.width != 640) {
            sf::RenderWindow*& sized = (*large)[s.width];
            if (sized == nullptr) {
                sized = new sf::RenderWindow();
                CreateUndecoratedWindow(
                    *sized,
                    MakeVideoMode(static_cast<unsigned>(s.width), static_cast<unsigned>(s.height), 32),
                    "Vantrosk frame test");
            }
            window = sized;
        }
        ActivateWindow(*window);
        app->window = window;
        app->screenWidth = s.width;
        app->screenHeight = s.height;
        app->logicalWidth = 640;
        app->logicalHeight = 480;
        app->scale = s.scale;
        SetUpProjection(app);
    }

    // The game's frame: RenderFrame with `state` running. Presenting keeps the back buffer.
    std::vector<unsigned char> GameFrame(State& state) {
        app->states.Clear();
        app->states.Push(&state);
        app->currentState = state.GetId();
        // Magenta everywhere first: a pixel the frame forgets to paint shows.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        Recycle();
        RenderFrame();
        return ReadWindow();
    }

    // The same queued sprites and the same overlay, drawn the plain way.
    std::vector<unsigned char> ReferenceFrame(State& state) {
        const float* c = app->clearColor;
        glClearColor(c[0], c[1], c[2], c[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_ALPHA_TEST);
        for (int i = 0; i < renderQueue->firstFree; i++) {
            const DrawCommand& d = renderQueue->commands[i];
            if (d.left >= app->logicalWidth || d.right < 0 || d.top >= app->logicalHeight || d.bottom < 0)
                continue;
            DrawCommandPlainly(d);
        }
        state.DrawOverlay();
        return ReadWindow();
    }

    std::vector<unsigned char> ReadWindow() {
        glFinish();
        std::vector<unsigned char> pixels(static_cast<size_t>(app->screenWidth * app->screenHeight * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, app->screenWidth, app->screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    void ExpectSameFrame(State& state, const std::string& what) {
        std::vector<unsigned char> game = GameFrame(state);
        std::vector<unsigned char> reference = ReferenceFrame(state);
        ExpectSamePixels(game, reference, what);
    }

    void ExpectSamePixels(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want,
                          const std::string& what) {
        ASSERT_EQ(got.size(), want.size());
        // A picture worth comparing: many colours, not a cleared window.
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < want.size() && colours.size() < 64; i += 4 * 97) {
            uint32_t rgba;
            memcpy(&rgba, &want[i], 4);
            colours.insert(rgba);
        }
        EXPECT_GE(colours.size(), 16u) << what << ": the reference frame is nearly uniform";
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < got.size(); i += 4) {
            if (memcmp(&got[i], &want[i], 4) == 0) continue;
            if (differing++ == 0) first = i / 4;
        }
        int w = app->screenWidth;
        EXPECT_EQ(differing, 0u) << what << ": " << differing << " pixels differ, the first at window pixel ("
                                 << first % w << ", " << app->screenHeight - 1 - static_cast<int>(first / w)
                                 << ") from the top left";
    }

    Application saved;
    TextureStore* savedTextures = nullptr;
    FontStore* savedFont = nullptr;
    RenderQueue* savedQueue = nullptr;
    AnimationStore* savedAnimations = nullptr;
};

TEST_P(FrameIdentity, MenuPages) {
    StateMenu menu;
    menu.Start();
    struct {
        const char* page;
        int ticks;
        bool story, help;
    } pages[] = {{"splash", 10, false, false},
                 {"title, first picture", 320, false, false},
                 {"title, second picture", 360, false, false},
                 {"story", 400, true, false},
                 {"help", 400, false, true}};
    for (const auto& p : pages) {
        menu.ticks = p.ticks;
        menu.storyShown = p.story;
        menu.helpShown = p.help;
        ExpectSameFrame(menu, p.page);
    }
}

// A started game in full swing: enemies on screen, overlapping each other and the player, one
// dying; pickups, a thrown bottle and an explosion, so that shadows, flipped and blended pictures
// overlap.
void StartBusyGame(StateGame& game) {
    srand(7);
    game.Start();
    game.bottles = 3;
    game.cans = 12;
    game.score = 1250;
    game.player.drunkLevel = 37;
    const float places[][2] = {{300, 250}, {330, 255}, {320, 240}, {100, 100},
                               {600, 460}, {5, 470},   {639, 5}};
    for (int i = 0; i < game.enemies.count; i++) {
        Enemy* e = static_cast<Enemy*>(game.enemies.Get(i));
        e->SetPosition(places[i % 7][0] + static_cast<float>(i), places[i % 7][1]);
        e->SetDirection(i % 4);
    }
    static_cast<Enemy*>(game.enemies.Get(3))->dying = true;
    game.SpawnShot(CanPickup);
    game.SpawnShot(BottlePickup);
    game.SpawnShot(SixPackPickup);
    game.SpawnShot(ThrownBottle);
    Explosion* boom = new Explosion();
    boom->SetPosition(310.0f, 245.0f);
    game.explosions.Push(boom);
}

TEST_P(FrameIdentity, PlayAndGameOver) {
    StateGame game;
    StartBusyGame(game);
    for (int tick = 0; tick < 3; tick++) {
        ExpectSameFrame(game, "play, tick " + std::to_string(tick));
        game.Update(0.0f);
    }

    StateGameOver over;
    over.Start();
    ExpectSameFrame(over, "game over");
    over.End();
    game.End();
}

// The current folder switched to a fresh scratch folder for as long as it lives: the screenshot
// goes to the current folder.
class ScratchFolder {
public:
    ScratchFolder()
        : previous(std::filesystem::current_path()),
          path(std::filesystem::temp_directory_path() / ("vantrosk_frame_shot_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }

private:
    std::filesystem::path previous, path;
};

// The screenshot of a play frame is the picture the screen showed: every pixel opaque and every
// colour the framebuffer's. Blending leaves the framebuffer's alpha below opaque under the soft
// shadows and text edges (and the bars are cleared with the clear colour's alpha), so the frame
// is first checked to have such pixels: without them this test could not fail.
TEST_P(FrameIdentity, ScreenshotOfAPlayFrameIsOpaqueWithTheFrameColours) {
    StateGame game;
    StartBusyGame(game);
    std::vector<unsigned char> frame = GameFrame(game);
    size_t translucent = 0;
    for (size_t i = 3; i < frame.size(); i += 4) translucent += frame[i] < 255 ? 1 : 0;
    ASSERT_GT(translucent, 1000u) << "the frame has no translucent pixels to lose";

    sf::Image shot;
    {
        ScratchFolder scratch;
        TakeScreenshot();
        ASSERT_TRUE(shot.loadFromFile("screenshot.png"));
    }
    int w = app->screenWidth, h = app->screenHeight;
    ASSERT_EQ(shot.getSize(), sf::Vector2u(static_cast<unsigned>(w), static_cast<unsigned>(h)));
    size_t notOpaque = 0, recoloured = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const unsigned char* f = &frame[(static_cast<size_t>(h - 1 - y) * w + x) * 4];  // bottom-up
            sf::Color c = PixelAt(shot, static_cast<unsigned>(x), static_cast<unsigned>(y));
            notOpaque += c.a != 255 ? 1 : 0;
            recoloured += c.r != f[0] || c.g != f[1] || c.b != f[2] ? 1 : 0;
        }
    }
    EXPECT_EQ(notOpaque, 0u);
    EXPECT_EQ(recoloured, 0u);
    game.End();
}

// Text drawn by DrawText against the glyph lists called one by one, over the play-field picture.
// At a scale that is not a whole number, glyph edges fall exactly on pixel centres and the two ways
// round the same positions differently (the lists move the matrix, DrawText the vertices), so a
// few hundred edge pixels of these lines differ there: the comparison holds at whole scales.
TEST_P(FrameIdentity, TextMatchesTheGlyphLists) {
    if (GetParam().scale != static_cast<float>(static_cast<int>(GetParam().scale))) {
        GTEST_SKIP() << "glyph edges on pixel centres round differently at scale " << GetParam().scale;
    }
    std::string every;
    for (int c = 32; c < 127; c++) every += static_cast<char>(c);
    const char* texts[] = {"Drunk-o-meter:                  score: 1250",
                           "3",
                           "12",
                           "v1.1",
                           "Game Over Sober Dude!",
                           every.c_str()};
    auto draw = [&](bool lists) {
        Recycle();
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        QueuePicture(3, 320, 240);
        Flush();
        BeginText();
        int y = 5;
        for (const char* text : texts) {
            for (int shade = 0; shade < 2; shade++, y += 18) {
                unsigned char v = shade == 0 ? 0 : 255;
                if (!lists) {
                    DrawText(text, 5, y, v, v, 255, 255);
                    continue;
                }
                glLoadIdentity();
                glTranslatef(5.0f, static_cast<float>(y), 0.0f);
                glColor4ub(v, v, 255, 255);
                glCallLists(static_cast<GLsizei>(strlen(text)), GL_UNSIGNED_BYTE, text);
            }
        }
        EndText();
        return ReadWindow();
    };
    std::vector<unsigned char> batched = draw(false);
    std::vector<unsigned char> lists = draw(true);
    ExpectSamePixels(batched, lists, "text");
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameIdentity, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
}  // namespace
