// Soak: the real game, started with the real start-up and assets, driven through the keyboard
// seam for tens of thousands of ticks. It plays (walks, throws, drops, collects), loses, and
// goes back through the menu again and again. Nothing may crash, animation slots must not leak
// from one game to the next, and resident memory must stay flat after the first game.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "app/log_file.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/state.h"
#include "render/animation_store.h"
#include "render/render_queue.h"
#include "states/state_game.h"
#include "tests/support/fake_keyboard.h"

namespace {
long ResidentKiB() {
    long pages = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds on the heap right now: unlike resident memory, this does not move
// with fragmentation or with the allocator keeping freed pages. Blocks the allocator mapped on
// their own count as well as those in its arenas: glibc serves a large block by a mapping of
// its own until one that size is freed, and from an arena after that.
long HeapInUseKiB() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

int TakenAnimationSlots() {
    int taken = 0;
    for (int i = 0; i < kAnimationSlots; i++) taken += animationStore->slots[i].frames.count > 0;
    return taken;
}

// One pass of the main loop, without the window events and the pacing sleep. Software GL makes
// a full frame cost milliseconds, so only every tenth tick is drawn to the window; the others
// still advance the animations and queue the state's sprites.
void Tick(bool drawn) {
    if (drawn) {
        StepFrame(0.0f);
        return;
    }
    Recycle();
    State* running = FindState(app->currentState);
    if (running != nullptr) {
        running->HandleInput();
        running->Update(0.0f);
    }
    TickAnimations();
    if (running != nullptr) running->Draw();
    SwitchStep();
}

int SoakTicks() {
    const char* env = getenv("VANTROSK_SOAK_TICKS");
    return env != nullptr ? atoi(env) : 50000;
}

// What the scripted player does in the play state at a given tick of the game.
void PlayScript(FakeKeyboard& keys, int tick) {
    keys.ReleaseAll();
    if (tick >= 1800) return;  // stand still and let the enemies win
    static const sf::Keyboard::Key kWalk[] = {sf::Keyboard::Up, sf::Keyboard::Right, sf::Keyboard::Down,
                                              sf::Keyboard::Left};
    if ((tick / 60) % 5 != 4) keys.Press(kWalk[(tick / 60) % 4]);
    if (tick % 20 < 3) keys.Press(sf::Keyboard::Space);
    if (tick % 45 < 3) keys.Press(sf::Keyboard::C);
}
}  // namespace

TEST(Soak, PlaysLosesAndRestartsWithoutLeaks) {
    FakeKeyboard keys;
    LogFile::Reset();
    app = new Application();
    ASSERT_TRUE(Init());
    StateGame* game = static_cast<StateGame*>(FindState(1));
    ASSERT_NE(game, nullptr);

    const int ticks = SoakTicks();
    int games = 0, lost = 0, gameTick = 0, maxThrown = 0;
    long rssAfterFirstGame = 0;
    long rssStart = ResidentKiB();
    long rssHalfway = 0, heapAfterFirstGame = 0, heapThird = 0, heapHalfway = 0, heapLastGame = 0;
    int previousState = -1;
    for (int t = 0; t < ticks; t++) {
        if (t == ticks / 2) rssHalfway = ResidentKiB();
        int state = app->currentState;
        if (state != previousState && state == 1) {
            games++;
            gameTick = 0;
            // The first game also holds the set the player built when the play state was made;
            // after that a new game holds exactly the player's ten: nothing left from the last one.
            EXPECT_EQ(TakenAnimationSlots(), games == 1 ? 20 : 10) << "at the start of game " << games;
            if (games == 2) {
                rssAfterFirstGame = ResidentKiB();
                heapAfterFirstGame = HeapInUseKiB();
            }
            // Heap use is compared at the same moment of each game: its first tick.
            if (heapThird == 0 && t >= ticks / 3) heapThird = HeapInUseKiB();
            if (heapHalfway == 0 && t >= ticks / 2) heapHalfway = HeapInUseKiB();
            heapLastGame = HeapInUseKiB();
            if (games % 10 == 0) {
                printf("soak: game %d, resident memory %ld KiB, heap in use %ld KiB\n", games, ResidentKiB(),
                       HeapInUseKiB());
            }
        }
        if (state != previousState && state == 2) lost++;
        previousState = state;

        if (state == 1) {
            PlayScript(keys, gameTick++);
            if (game->shots.count > maxThrown) maxThrown = game->shots.count;
        } else {
            // Menu and game over: tap Space to move on.
            keys.ReleaseAll();
            if (t % 30 < 3) keys.Press(sf::Keyboard::Space);
        }
        Tick(t % 10 == 0);
        ASSERT_FALSE(app->quit);
    }
    long rssEnd = ResidentKiB();
    printf("soak: %d ticks, %d games started, %d lost, most shots at once %d, score of the last game %d\n",
           ticks, games, lost, maxThrown, game->score);
    printf(
        "soak: resident memory %ld KiB at start, %ld KiB after the first game, %ld KiB halfway, "
        "%ld KiB at the end\n",
        rssStart, rssAfterFirstGame, rssHalfway, rssEnd);
    printf(
        "soak: heap in use at the start of a game: %ld KiB (second game), %ld KiB (a third of the way), "
        "%ld KiB (halfway), %ld KiB (last game)\n",
        heapAfterFirstGame, heapThird, heapHalfway, heapLastGame);
    EXPECT_GE(games, 3);
    EXPECT_GE(lost, 2);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory in quarantine, so resident memory says nothing here;
    // LeakSanitizer checks for leaks when the process ends instead.
    printf("soak: memory growth not judged under AddressSanitizer\n");
#else
    // What the program holds must not grow from game to game. Resident memory also follows the
    // allocator's fragmentation and the GL driver's caches, which settle over the first few dozen
    // games in steps of a MiB, so it only gets a coarse bound.
    // The GL driver keeps pools that grow to the most it has needed, once: Mesa 26's software
    // driver keeps one more MiB from about the tenth game on, allocated by the driver and held
    // for the rest of the run. The game's own memory must not grow from game to game: flat over
    // the last two thirds, more than forty games, and the driver's one step bounded.
    EXPECT_LT(heapLastGame - heapThird, 16) << "heap in use grew over the last two thirds of the games";
    EXPECT_LT(heapLastGame - heapHalfway, 8) << "heap in use still growing in the second half";
    EXPECT_LT(heapLastGame - heapAfterFirstGame, 2048)
        << "heap in use grew by more than a driver's pool after the first game";
    EXPECT_LT(rssEnd - rssAfterFirstGame, 16384) << "resident memory grew after the first game";
#endif
    keys.ReleaseAll();
    Shutdown();
    delete app;
    app = nullptr;
}
