// Frame benchmark: the real game, started by the real start-up and driven by a scripted keyboard
// through the key seam, beside an SFML program that replays the very sprites of each tick with
// sf::Sprite and with sf::VertexArray, from the same pictures, in the same window. Ticks of the
// three alternate, so a busy machine slows all of them alike. Beside them, also interleaved, the
// floor: the cheapest frame that still shows the scene, the clear and the scene's full-screen
// background drawn opaque, nothing else. Prints per-tick work per scene (median and 99th
// percentile, median of the rounds) and the ratios game / peer and game / floor. For play, the
// frame is also built up part by part on the floor (background and shadows, every sprite, the
// heads-up display), each through the game's own flush and overlay, to show what each part costs,
// and three bounds that are not the game's pixels: the clear and present alone, the whole frame
// with blending off, and every sprite shrunk to one pixel (what the draws cost without their pixels).
//
// The script: the menu pages, one game from its start to game over, then a stress game in which
// the waves grow to thousands of enemies. The stress part keeps the player alive by topping up
// the drunk level and the ammunition through the play state's public fields, and ends each wave
// early by marking its enemies dying and setting the next wave's size through public fields.
//
// Usage: bench_frame [--rounds N] [--smoke]. The window size is the real start-up's choice, the
// largest full-screen mode of the display, so run it on screens of several sizes
// (frame_benchmark.sh runs 640 x 480, 1280 x 1024 and 1920 x 1080). --smoke runs one short
// round: it only shows the script works.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Event.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/application.h"
#include "app/display_mode.h"
#include "app/keyboard.h"
#include "app/log_file.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/state.h"
#include "assets/asset_table.h"
#include "assets/picture.h"
#include "objects/enemy.h"
#include "render/render_queue.h"
#include "states/state_game.h"

namespace {
// ---- Scripted keyboard ---------------------------------------------------------------------

bool held[sf::Keyboard::KeyCount] = {};

KeyReading PollScript(sf::Keyboard::Key key) {
    return key >= 0 && key < sf::Keyboard::KeyCount && held[key] ? KeyDown : KeyUp;
}

void ReleaseAll() {
    for (bool& k : held) k = false;
}

// ---- Scenes and samples --------------------------------------------------------------------

enum Scene { kMenu, kPlayWave1, kPlayLater, kGameOver, kStress100, kStress1000, kStress5000, kScenes };
const char* const kSceneNames[kScenes] = {"menu",
                                          "play, wave 1",
                                          "play, later waves",
                                          "game over",
                                          "stress, 100 enemies",
                                          "stress, 1000 enemies",
                                          "stress, 5000 enemies"};
const int kStressWaves[] = {100, 1000, 5000};
const int kStressTicks[] = {40, 20, 10};  // ticks per stress wave; the big ones cost seconds each

// The play frame's parts, each frame holding the ones before it: the background with the
// shadows, every queued sprite, then the heads-up display on top. Then the bounds, each a whole
// frame with the HUD: nothing but the clear; every sprite drawn with blending off (the alpha test
// too, so clear texels overwrite what lies beneath); every sprite but the background one pixel big.
enum Part { kWithShadows, kWithSprites, kWithHud, kClearOnly, kUnblended, kOnePixel, kParts };
const char* const kPartNames[kParts] = {"+shadows", "+sprites", "+HUD", "clear", "unblended", "1-pixel"};
const int kShadowTexture = 9;

struct Samples {
    std::vector<double> game;           // ms of the game's whole tick
    std::vector<double> sprite;         // ms of the sf::Sprite replay of that tick
    std::vector<double> vertices;       // ms of the sf::VertexArray replay
    std::vector<double> floor;          // ms of the floor: the clear and the background, opaque
    std::vector<double> parts[kParts];  // ms of the play frame built up to each part
    std::vector<double> drawStep;       // ms of the play state's Draw alone: sorting and queueing
    int mostSprites = 0;                // most sprites queued in one tick
    int mostDrawn = 0;                  // most of them on screen (drawn by both)
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

double Median(const std::vector<double>& v) {
    return Percentile(v, 0.5);
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// ---- The SFML peer -------------------------------------------------------------------------

// The same pictures, decoded by the same decoder, as SFML textures; the frame's sprites as SFML
// drawables, built outside the timed part.
struct Peer {
    sf::Texture textures[kTextureAssetCount];
    sf::View view;
    sf::Color clearColour;
    std::vector<sf::Sprite> sprites;
    std::vector<sf::VertexArray> runs;  // one quad array per run of sprites sharing a texture
    std::vector<int> runTexture;
    std::vector<DrawCommand> queued;  // the tick's commands as the game queued them, culled ones too
};

void LoadPeerTextures(Peer& peer) {
    for (int id = 0; id < kTextureAssetCount; id++) {
        sf::Image image;
        if (DecodePicture(kTextureAssets[id].pictureId, kTextureAssets[id].pictureType, &image)) {
            peer.textures[id].loadFromImage(image);
        }
    }
    app->window->setActive(true);
    // The game's logical screen and its place in the window, as an SFML view.
    Viewport v = ComputeViewport(app);
    float w = static_cast<float>(app->screenWidth);
    float h = static_cast<float>(app->screenHeight);
    peer.view.reset(sf::FloatRect(0.0f, 0.0f, static_cast<float>(app->logicalWidth),
                                  static_cast<float>(app->logicalHeight)));
    peer.view.setViewport(sf::FloatRect(static_cast<float>(v.x) / w,
                                        (h - static_cast<float>(v.y + v.height)) / h,
                                        static_cast<float>(v.width) / w, static_cast<float>(v.height) / h));
}

sf::Color ColourOf(uint32_t c) {
    return sf::Color(static_cast<sf::Uint8>(c >> 16), static_cast<sf::Uint8>(c >> 8),
                     static_cast<sf::Uint8>(c), static_cast<sf::Uint8>(c >> 24));
}

// Copies the tick's queued sprites that the game drew (those not wholly off the logical screen).
// Returns how many were queued.
int CaptureTick(Peer& peer, int* drawn) {
    const float* c = app->clearColor;
    peer.clearColour =
        sf::Color(static_cast<sf::Uint8>(c[0] * 255.0f + 0.5f), static_cast<sf::Uint8>(c[1] * 255.0f + 0.5f),
                  static_cast<sf::Uint8>(c[2] * 255.0f + 0.5f), static_cast<sf::Uint8>(c[3] * 255.0f + 0.5f));
    peer.sprites.clear();
    peer.runs.clear();
    peer.runTexture.clear();
    int queued = renderQueue->firstFree;
    peer.queued.assign(renderQueue->commands, renderQueue->commands + queued);
    for (int i = 0; i < queued; i++) {
        const DrawCommand& d = renderQueue->commands[i];
        if (d.left >= app->logicalWidth || d.right < 0 || d.top >= app->logicalHeight || d.bottom < 0)
            continue;
        int sx0 = d.srcX, sx1 = d.srcX + d.srcWidth, sy0 = d.srcY, sy1 = d.srcY + d.srcHeight;
        if (d.flip & 1) std::swap(sx0, sx1);
        if (d.flip & 2) std::swap(sy0, sy1);
        sf::Sprite sprite(peer.textures[d.textureId], sf::IntRect(sx0, sy0, sx1 - sx0, sy1 - sy0));
        sprite.setPosition(static_cast<float>(d.left), static_cast<float>(d.top));
        sprite.setScale(static_cast<float>(d.width) / static_cast<float>(d.srcWidth),
                        static_cast<float>(d.height) / static_cast<float>(d.srcHeight));
        sprite.setColor(ColourOf(d.colour));
        peer.sprites.push_back(sprite);

        if (peer.runTexture.empty() || peer.runTexture.back() != d.textureId) {
            peer.runs.emplace_back(sf::Quads);
            peer.runTexture.push_back(d.textureId);
        }
        sf::Color colour = ColourOf(d.colour);
        float l = static_cast<float>(d.left), t = static_cast<float>(d.top);
        float r = static_cast<float>(d.right), b = static_cast<float>(d.bottom);
        sf::VertexArray& run = peer.runs.back();
        run.append(sf::Vertex(sf::Vector2f(l, t), colour,
                              sf::Vector2f(static_cast<float>(sx0), static_cast<float>(sy0))));
        run.append(sf::Vertex(sf::Vector2f(r, t), colour,
                              sf::Vector2f(static_cast<float>(sx1), static_cast<float>(sy0))));
        run.append(sf::Vertex(sf::Vector2f(r, b), colour,
                              sf::Vector2f(static_cast<float>(sx1), static_cast<float>(sy1))));
        run.append(sf::Vertex(sf::Vector2f(l, b), colour,
                              sf::Vector2f(static_cast<float>(sx0), static_cast<float>(sy1))));
    }
    *drawn = static_cast<int>(peer.sprites.size());
    return queued;
}

// One peer frame: clear, the sprites, the driver finishing the picture, present; the same
// protocol as the game's frame. SFML's own state handling stays outside the timed part.
template <typename DrawAll>
double PeerFrame(Peer& peer, DrawAll drawAll) {
    sf::RenderWindow& window = *app->window;
    window.pushGLStates();
    window.setView(peer.view);
    auto start = std::chrono::steady_clock::now();
    window.clear(peer.clearColour);
    drawAll(window);
    glFinish();
    window.display();
    auto end = std::chrono::steady_clock::now();
    window.popGLStates();
    return Ms(start, end);
}

// ---- The floor and the play frame's parts -------------------------------------------------

// The scene's full-screen background: the first queued sprite when it is an opaque picture that
// covers the logical screen (every scene of the game queues its background first).
const DrawCommand* Background(const Peer& peer) {
    if (peer.queued.empty()) return nullptr;
    const DrawCommand& d = peer.queued[0];
    bool covers = d.left <= 0 && d.top <= 0 && d.right >= app->logicalWidth && d.bottom >= app->logicalHeight;
    return covers && d.opaque == 1 ? &d : nullptr;
}

// The floor: the whole window cleared, then the background copied without blending; glFinish
// and present as the game's frame does. No frame of the scene can cost less.
double FloorFrame(const Peer& peer) {
    const DrawCommand* background = Background(peer);
    const float* c = app->clearColor;
    glClearColor(c[0], c[1], c[2], c[3]);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    if (background != nullptr) {
        const DrawCommand& d = *background;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(d.glName));
        glBegin(GL_QUADS);
        glTexCoord2f(d.u, d.v);
        glVertex2i(d.left, d.top);
        glTexCoord2f(d.u + d.uSpan, d.v);
        glVertex2i(d.right, d.top);
        glTexCoord2f(d.u + d.uSpan, d.v + d.vSpan);
        glVertex2i(d.right, d.bottom);
        glTexCoord2f(d.u, d.v + d.vSpan);
        glVertex2i(d.left, d.bottom);
        glEnd();
    }
    glFinish();
    app->window->display();
    auto end = std::chrono::steady_clock::now();
    glEnable(GL_BLEND);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return Ms(start, end);
}

// The play frame up to `part`, or one of its bounds, on the floor's clear: the tick's commands put
// back into the render queue (only the background and the shadows for kWithShadows, none for
// kClearOnly), drawn by the game's Flush in the frame's sprite state, then from kWithHud on the
// state's overlay.
double PartFrame(const Peer& peer, Part part, State* state) {
    Recycle();
    int n = 0;
    for (size_t i = 0; i < peer.queued.size() && part != kClearOnly; i++) {
        DrawCommand d = peer.queued[i];
        if (part == kWithShadows && i > 0 && d.textureId != kShadowTexture) continue;
        if (part == kOnePixel && i > 0) {
            d.width = d.height = 1;
            d.right = d.left + 1;
            d.bottom = d.top + 1;
        }
        renderQueue->commands[n] = d;
        renderQueue->inUse[n] = 1;
        renderQueue->isFree[n] = 0;
        n++;
    }
    renderQueue->firstFree = n;
    const float* c = app->clearColor;
    glClearColor(c[0], c[1], c[2], c[3]);
    auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    if (part == kUnblended) {
        glDisable(GL_BLEND);  // the flush then leaves it off, and the alpha test too
    } else {
        glEnable(GL_BLEND);
    }
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Flush();
    glEnable(GL_BLEND);
    if (part != kWithShadows && part != kWithSprites) state->DrawOverlay();
    glFinish();
    app->window->display();
    return Ms(start, std::chrono::steady_clock::now());
}

// ---- The game, tick by tick ----------------------------------------------------------------

struct Script {
    Peer* peer;
    std::vector<Samples>* samples;  // per scene, this round
    bool smoke;
};

// One tick of the game (the main loop's body without the pacing sleep), then the two replays
// of its sprites and the floor; for play the frame's parts, and the play state's Draw once more,
// alone, to time sorting and queueing.
void Tick(Script& run, Scene scene) {
    sf::Event event;
    while (app->window->pollEvent(event)) {
    }
    auto start = std::chrono::steady_clock::now();
    StepFrame(0.0f);
    auto end = std::chrono::steady_clock::now();
    Samples& s = (*run.samples)[scene];
    s.game.push_back(Ms(start, end));

    Peer& peer = *run.peer;
    int drawn = 0;
    int queued = CaptureTick(peer, &drawn);
    s.mostSprites = std::max(s.mostSprites, queued);
    s.mostDrawn = std::max(s.mostDrawn, drawn);
    s.sprite.push_back(PeerFrame(peer, [&](sf::RenderWindow& w) {
        for (const sf::Sprite& sprite : peer.sprites) w.draw(sprite);
    }));
    s.vertices.push_back(PeerFrame(peer, [&](sf::RenderWindow& w) {
        for (size_t i = 0; i < peer.runs.size(); i++)
            w.draw(peer.runs[i], &peer.textures[peer.runTexture[i]]);
    }));
    s.floor.push_back(FloorFrame(peer));

    State* running = FindState(app->currentState);
    bool playing = running != nullptr && running->GetId() == 1 && scene != kMenu && scene != kGameOver;
    if (playing && (scene == kPlayWave1 || scene == kPlayLater)) {
        for (int part = 0; part < kParts; part++)
            s.parts[part].push_back(PartFrame(peer, static_cast<Part>(part), running));
    }

    // The play state's Draw only queues; the next tick recycles the queue anyway.
    if (playing) {
        Recycle();
        auto drawStart = std::chrono::steady_clock::now();
        running->Draw();
        s.drawStep.push_back(Ms(drawStart, std::chrono::steady_clock::now()));
    }
}

void Ticks(Script& run, Scene scene, int count) {
    for (int i = 0; i < count; i++) Tick(run, scene);
}

// A key held for one tick and let go in the next: release-triggered actions run then.
void Tap(Script& run, Scene scene, sf::Keyboard::Key key) {
    held[key] = true;
    Tick(run, scene);
    held[key] = false;
    Tick(run, scene);
}

StateGame* Game() {
    return static_cast<StateGame*>(FindState(1));
}

// Walks a square, throws every 20 ticks and drops a can every 45, then stands still from
// `standFrom` on so that the enemies win.
void PlayKeys(int tick, int standFrom) {
    ReleaseAll();
    if (tick >= standFrom) return;
    static const sf::Keyboard::Key kWalk[] = {sf::Keyboard::Up, sf::Keyboard::Right, sf::Keyboard::Down,
                                              sf::Keyboard::Left};
    if ((tick / 60) % 5 != 4) held[kWalk[(tick / 60) % 4]] = true;
    if (tick % 20 < 3) held[sf::Keyboard::Space] = true;
    if (tick % 45 < 3) held[sf::Keyboard::C] = true;
}

void MenuPages(Script& run) {
    Ticks(run, kMenu, run.smoke ? 10 : 250);  // the splash, then the blinking title
    Tap(run, kMenu, sf::Keyboard::H);
    Ticks(run, kMenu, run.smoke ? 3 : 40);
    Tap(run, kMenu, sf::Keyboard::Escape);  // back to the title
    Ticks(run, kMenu, run.smoke ? 3 : 40);
    Tap(run, kMenu, sf::Keyboard::Space);  // the story
    Ticks(run, kMenu, run.smoke ? 3 : 40);
    Tap(run, kMenu, sf::Keyboard::Space);  // play
}

// One game from its start to game over; false if it did not end.
bool PlayToGameOver(Script& run) {
    StateGame* game = Game();
    const int standFrom = run.smoke ? 20 : 600;
    for (int tick = 0; tick < 6000 && app->currentState == 1; tick++) {
        PlayKeys(tick, standFrom);
        if (run.smoke && tick == standFrom) {
            // Smoke only: bring the loss on now instead of waiting for the enemies to arrive.
            game->player.drunkLevel = 1;
            for (int i = 0; i < game->enemies.count; i++) {
                Enemy* e = static_cast<Enemy*>(game->enemies.Get(i));
                if (e != nullptr) e->SetPosition(game->player.x, game->player.y);
            }
        }
        Tick(run, game->waveSize == 10 ? kPlayWave1 : kPlayLater);
    }
    ReleaseAll();
    return app->currentState == 2;
}

// Ends the running wave at once and sets the next one's size, through the public fields.
void NextWaveOf(StateGame* game, int enemies) {
    for (int i = 0; i < game->enemies.count; i++) {
        Enemy* e = static_cast<Enemy*>(game->enemies.Get(i));
        if (e == nullptr) continue;
        e->dying = true;
        e->dyingTicks = 1;
    }
    game->waveSize = (enemies * 100 + 119) / 120;  // the game adds 20 % before it spawns
}

void Stress(Script& run) {
    StateGame* game = Game();
    int tick = 0;
    for (int level = 0; level < 3; level++) {
        NextWaveOf(game, kStressWaves[level]);
        for (int i = 0; i < (run.smoke ? 3 : kStressTicks[level]); i++, tick++) {
            game->player.drunkLevel = 100;  // top-up: the player must not lose
            game->bottles = 9;
            game->cans = 9;
            PlayKeys(tick, 1 << 30);
            Tick(run, static_cast<Scene>(kStress100 + level));
        }
    }
    ReleaseAll();
}

bool PlayRound(Script& run) {
    srand(1);  // every round replays the same spawns, like a fresh start of the game
    MenuPages(run);
    if (app->currentState != 1) return false;
    if (!PlayToGameOver(run)) return false;
    Ticks(run, kGameOver, run.smoke ? 3 : 60);
    Tap(run, kGameOver, sf::Keyboard::Space);  // back to the menu
    Tap(run, kMenu, sf::Keyboard::Space);      // on the splash: straight into play
    if (app->currentState != 1) return false;
    Stress(run);
    Tap(run, kStress5000, sf::Keyboard::Escape);  // back to the menu for the next round
    return app->currentState == 0;
}

// ---- Report --------------------------------------------------------------------------------

double MedianOf(const std::vector<std::vector<Samples>>& rounds, int scene, double (*of)(const Samples&)) {
    std::vector<double> v;
    for (const auto& round : rounds) {
        if (!round[scene].game.empty()) v.push_back(of(round[scene]));
    }
    return Median(v);
}

double GameMedian(const Samples& s) {
    return Median(s.game);
}
double GameP99(const Samples& s) {
    return Percentile(s.game, 0.99);
}
double SpriteMedian(const Samples& s) {
    return Median(s.sprite);
}
double SpriteP99(const Samples& s) {
    return Percentile(s.sprite, 0.99);
}
double VertexMedian(const Samples& s) {
    return Median(s.vertices);
}
double GameOverSprite(const Samples& s) {
    return Median(s.game) / Median(s.sprite);
}
double GameOverVertex(const Samples& s) {
    return Median(s.game) / Median(s.vertices);
}
double FloorMedian(const Samples& s) {
    return Median(s.floor);
}
double GameOverFloor(const Samples& s) {
    return Median(s.game) / Median(s.floor);
}
// The median over the rounds of one part's median, in ms or as a ratio to the floor.
double PartMedianOf(const std::vector<std::vector<Samples>>& rounds, int scene, int part, bool overFloor) {
    std::vector<double> v;
    for (const auto& round : rounds) {
        const Samples& s = round[scene];
        if (s.parts[part].empty()) continue;
        v.push_back(Median(s.parts[part]) / (overFloor ? Median(s.floor) : 1.0));
    }
    return Median(v);
}

// One table of three parts for the play scenes: the floor, then each part in ms and / floor.
void PrintParts(const std::vector<std::vector<Samples>>& rounds, const Part (&parts)[3]) {
    printf("%-21s | %8s", "scene", "floor");
    for (Part part : parts) printf(" | %9s %6s", kPartNames[part], "/floor");
    printf("\n");
    for (int scene : {kPlayWave1, kPlayLater}) {
        if (rounds[0][scene].parts[0].empty()) continue;
        printf("%-21s | %8.2f", kSceneNames[scene], MedianOf(rounds, scene, FloorMedian));
        for (Part part : parts)
            printf(" | %9.2f %6.2f", PartMedianOf(rounds, scene, part, false),
                   PartMedianOf(rounds, scene, part, true));
        printf("\n");
    }
}
double DrawStepMedian(const Samples& s) {
    return Median(s.drawStep);
}
double DrawStepMax(const Samples& s) {
    return Percentile(s.drawStep, 1.0);
}

double LoadAverage() {
    double load = -1.0;
    FILE* f = fopen("/proc/loadavg", "r");
    if (f != nullptr) {
        if (fscanf(f, "%lf", &load) != 1) load = -1.0;
        fclose(f);
    }
    return load;
}

void Report(const std::vector<std::vector<Samples>>& rounds, double loadBefore) {
    printf(
        "\nFrame benchmark: %d x %d window, logical %d x %d at scale %g; %zu round(s), load %.2f -> %.2f\n",
        app->screenWidth, app->screenHeight, app->logicalWidth, app->logicalHeight, app->scale, rounds.size(),
        loadBefore, LoadAverage());
    printf("Per-tick work in ms (median of the rounds' medians; p99 likewise; ratios of medians).\n");
    printf("%-21s %6s %7s %6s | %8s %8s | %8s %8s | %8s | %8s | %11s %12s %10s | %9s %9s\n", "scene", "ticks",
           "queued", "drawn", "game", "game p99", "sprite", "spr p99", "varray", "floor", "game/sprite",
           "game/varray", "game/floor", "draw step", "draw max");
    for (int scene = 0; scene < kScenes; scene++) {
        size_t ticks = 0;
        int queued = 0, drawn = 0;
        for (const auto& round : rounds) {
            ticks += round[scene].game.size();
            queued = std::max(queued, round[scene].mostSprites);
            drawn = std::max(drawn, round[scene].mostDrawn);
        }
        if (ticks == 0) {
            printf("%-21s %6s\n", kSceneNames[scene], "-");
            continue;
        }
        printf("%-21s %6zu %7d %6d | %8.2f %8.2f | %8.2f %8.2f | %8.2f | %8.2f | %11.2f %12.2f %10.2f |",
               kSceneNames[scene], ticks / rounds.size(), queued, drawn, MedianOf(rounds, scene, GameMedian),
               MedianOf(rounds, scene, GameP99), MedianOf(rounds, scene, SpriteMedian),
               MedianOf(rounds, scene, SpriteP99), MedianOf(rounds, scene, VertexMedian),
               MedianOf(rounds, scene, FloorMedian), MedianOf(rounds, scene, GameOverSprite),
               MedianOf(rounds, scene, GameOverVertex), MedianOf(rounds, scene, GameOverFloor));
        if (rounds[0][scene].drawStep.empty()) {
            printf(" %9s %9s\n", "-", "-");
        } else {
            printf(" %9.3f %9.3f\n", MedianOf(rounds, scene, DrawStepMedian),
                   MedianOf(rounds, scene, DrawStepMax));
        }
    }
    printf("queued: most sprites queued in a tick; drawn: most of them on screen, replayed by the peer.\n");
    printf(
        "floor: the clear and the scene's full-screen background, opaque: the cheapest frame of the "
        "scene.\n");
    printf("draw step: the play state's Draw alone (sorting the play field and queueing its sprites).\n");

    printf("\nThe play frame by parts, each on a whole-window clear, in ms and / floor; a part costs the\n");
    printf("step from the column before it (+sprites adds the bodies, pickups, explosions and icons).\n");
    PrintParts(rounds, {kWithShadows, kWithSprites, kWithHud});

    printf("\nBounds, whole frames with the HUD, not the game's pixels, in ms and / floor: the clear and\n");
    printf("present alone; every sprite drawn with blending and the alpha test off; every sprite but the\n");
    printf("background one pixel big, so that only the draws are left.\n");
    PrintParts(rounds, {kClearOnly, kUnblended, kOnePixel});
}
}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    bool smoke = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
            rounds = 1;
        } else if (strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, atoi(argv[++i]));
        } else {
            fprintf(stderr, "usage: bench_frame [--rounds N] [--smoke]\n");
            return 2;
        }
    }

    double loadBefore = LoadAverage();
    LogFile::Reset();
    app = new Application();
    SetKeyPoller(PollScript);
    if (!Init()) {
        fprintf(stderr, "bench_frame: start-up failed (see log.txt)\n");
        return 1;
    }
    bool ok = true;
    {
        Peer peer;
        LoadPeerTextures(peer);
        std::vector<Samples> warmUp(kScenes);
        Script run = {&peer, &warmUp, smoke};
        Tick(run, kMenu);  // the first tick has no state yet; it starts the menu
        std::vector<std::vector<Samples>> all;
        for (int r = 0; r < rounds && ok; r++) {
            all.emplace_back(kScenes);
            run.samples = &all.back();
            ok = PlayRound(run);
            if (!ok)
                fprintf(stderr, "bench_frame: round %d did not follow the script (state %d)\n", r + 1,
                        app->currentState);
        }
        if (ok) Report(all, loadBefore);
    }
    SetKeyPoller(nullptr);
    Shutdown();
    delete app;
    app = nullptr;
    return ok ? 0 : 1;
}
