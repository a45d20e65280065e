// Costs of the render queue per frame: queuing N sprites, flushing them (submission alone and
// with the driver finishing the drawing) and recycling the pool, in a real OpenGL window.
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/application.h"
#include "app/display_mode.h"
#include "assets/texture_store.h"
#include "render/render_queue.h"

namespace {
const int kTextures = 3;     // sprites switch texture every kRunLength sprites, as sorted
const int kRunLength = 16;   // objects of one kind tend to come in runs
const int kSpriteSize = 32;  // every sprite is a whole 32 x 32 texture

void OpenWindow() {
    static sf::RenderWindow* window = nullptr;
    if (window != nullptr) return;
    app = new Application();
    app->screenWidth = app->logicalWidth = 640;
    app->screenHeight = app->logicalHeight = 480;
    app->scale = 1.0f;
    sf::ContextSettings settings(32, 0, 0, 1, 1);
    window = new sf::RenderWindow(sf::VideoMode(640, 480, 32), "Vantrosk benchmark",
                                  sf::Style::Titlebar | sf::Style::Close, settings);
    window->setActive(true);
    app->window = window;
    SetUpProjection(app);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    textureStore = new TextureStore();
    std::vector<uint32_t> pixels(kSpriteSize * kSpriteSize, 0xFF8040C0u);
    for (int id = 0; id < kTextures; id++) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, kSpriteSize, kSpriteSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        textureStore->glName[id] = static_cast<int>(name);
        textureStore->width[id] = kSpriteSize;
        textureStore->height[id] = kSpriteSize;
    }
    renderQueue = CreateRenderQueue();
}

// N sprites spread over the screen, centred, at source size.
void QueueSprites(int count) {
    for (int i = 0; i < count; i++) {
        QueueSprite((i / kRunLength) % kTextures, (i * 37) % 640, (i * 53) % 480, 0, 0, 0, 0, 0, 0, 0, -1, 8);
    }
}

template <typename Work>
double Seconds(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_QueueSprite(benchmark::State& state) {
    OpenWindow();
    int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Recycle();
        state.SetIterationTime(Seconds([&] { QueueSprites(count); }));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_Flush(benchmark::State& state) {
    OpenWindow();
    int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Recycle();
        QueueSprites(count);
        state.SetIterationTime(Seconds([] { Flush(); }));
        glFinish();  // the driver's drawing stays out of this measurement
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FlushAndFinish(benchmark::State& state) {
    OpenWindow();
    int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Recycle();
        QueueSprites(count);
        glFinish();
        state.SetIterationTime(Seconds([] {
            Flush();
            glFinish();
        }));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_Recycle(benchmark::State& state) {
    OpenWindow();
    int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QueueSprites(count);  // no Flush: it only clears in-use bytes that Recycle overwrites anyway
        state.SetIterationTime(Seconds([] { Recycle(); }));
    }
}
}  // namespace

BENCHMARK(BM_QueueSprite)->Arg(50)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
// 0 sprites shows the bare cost of scanning all 100000 slots.
BENCHMARK(BM_Flush)->Arg(0)->Arg(50)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlushAndFinish)->Arg(50)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Recycle costs the same for any count, so a fixed number of frames is enough.
BENCHMARK(BM_Recycle)
    ->Arg(50)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
