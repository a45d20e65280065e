// Game over: the centred text, the leftover animations over the background, Space or
// Escape back to the menu; and one whole visit from the menu through play and back.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/main_loop.h"
#include "app/state.h"
#include "assets/font.h"
#include "objects/enemy.h"
#include "render/animation_store.h"
#include "render/render_queue.h"
#include "states/state_game.h"
#include "states/state_game_over.h"
#include "states/state_menu.h"
#include "tests/states/play_world.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/fixture_files.h"

namespace {
class GameOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        over.Start();
    }
    void TearDown() override {
        keys.ReleaseAll();
        over.HandleInput();
        ResetWorld();
    }
    // A visible one-frame animation of the sober sheet, as play leaves the player behind.
    int LeftoverAnimation(int x, int y) {
        int id = AddAnimation(1, 20, true);
        AddFrame(id, 10, 0, 0, 90, 90, 0);
        SetVisible(id, true);
        SetPosition(id, x, y);
        Play(id);
        return id;
    }

    FakeKeyboard keys;
    StateGameOver over;
};

// 21 characters of the fixture font: 18 blocks of 7 and 3 spaces of 9, 153 px; (640 - 153) >> 1 = 243.
TEST_F(GameOverTest, TextIsCentredWithHalvingRoundedDown) {
    const char* text = "Game Over Sober Dude!";
    ASSERT_EQ(TextWidth(text), 153);
    const int x = 243;
    const int y = (480 - kFontLineHeight) >> 1;
    Paint(over);
    const Rgba background = kTextureColour[3];
    EXPECT_EQ(ReadPixel(x, y), kWhite);
    EXPECT_EQ(ReadPixel(x - 1, y), background);
    EXPECT_EQ(ReadPixel(x, y - 1), background);
    EXPECT_EQ(ReadPixel(x, y + kGlyphHeight - 1), kWhite);
    EXPECT_EQ(ReadPixel(x + 152 - 1, y + 3), kWhite);  // the last column of "!"
    EXPECT_EQ(ReadPixel(x + 152, y + 3), background);
    EXPECT_EQ(ReadPixel(x + 4 * 7 + 3, y + 3), background) << "the space after \"Game\"";
}

TEST_F(GameOverTest, StartAndEndLogAndEndEmptiesTheAnimations) {
    ResetLog();
    app->clearColor[0] = app->clearColor[3] = 0.5f;
    over.Start();
    EXPECT_FLOAT_EQ(app->clearColor[0], 0.0f);
    EXPECT_FLOAT_EQ(app->clearColor[3], 1.0f);
    EXPECT_EQ(over.GetId(), 2);
    LeftoverAnimation(100, 100);
    over.End();
    EXPECT_EQ(LogText(), "StateGameOver::Start()\n\nStateGameOver::End()\n\n");
    for (int i = 0; i < kAnimationSlots; i++) EXPECT_EQ(animationStore->slots[i].frames.count, 0) << i;
}

TEST_F(GameOverTest, DrawsTheBackgroundThenEveryVisibleAnimation) {
    LeftoverAnimation(100, 120);
    int hidden = LeftoverAnimation(300, 300);
    SetVisible(hidden, false);
    Recycle();
    over.Draw();
    ASSERT_EQ(QueuedCount(), 2);
    EXPECT_EQ(QueuedTexture(0), 3);
    EXPECT_EQ(QueuedTexture(1), 10);
    EXPECT_EQ(renderQueue->commands[1].x, 100);
    EXPECT_EQ(renderQueue->commands[1].y, 120);
    Paint(over);
    EXPECT_EQ(ReadPixel(100, 120), kTextureColour[10]);
    EXPECT_EQ(ReadPixel(300, 300), kTextureColour[3]);
}

struct KeyCase {
    const char* name;
    sf::Keyboard::Key key;
};

class GameOverKeys : public GameOverTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GameOverKeys, ReleaseReturnsToTheMenu) {
    keys.Press(GetParam().key);
    for (int i = 0; i < 3; i++) Step(over);
    EXPECT_EQ(app->nextState, -1);
    keys.Release(GetParam().key);
    Step(over);
    EXPECT_EQ(app->nextState, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, GameOverKeys,
                         ::testing::Values(KeyCase{"space", sf::Keyboard::Space},
                                           KeyCase{"escape", sf::Keyboard::Escape}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(GameOverTest, OtherKeysDoNothing) {
    for (sf::Keyboard::Key k : {sf::Keyboard::H, sf::Keyboard::C, sf::Keyboard::Return}) {
        keys.Press(k);
        Step(over);
        keys.Release(k);
        Step(over);
    }
    EXPECT_EQ(app->nextState, -1);
}

// The three states registered as start-up does it, switched by the main loop's switch step.
class WholeVisit : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        app->states.Push(new StateMenu());
        app->states.Push(new StateGame());
        app->states.Push(new StateGameOver());
        app->currentState = -1;
        app->nextState = 0;
    }
    void TearDown() override {
        keys.ReleaseAll();
        for (int i = 0; i < 5; i++) Tick();
        State* running = FindState(app->currentState);
        if (running != nullptr) running->End();
        for (int i = 0; i < app->states.count; i++) delete static_cast<State*>(app->states.Get(i));
        app->states.Release();
        app->currentState = -1;
        ResetWorld();
    }
    // One loop pass without the window: input, update, animations, draw, switch.
    void Tick() {
        State* running = FindState(app->currentState);
        if (running != nullptr) Step(*running);
        SwitchStep();
    }
    // A tick, then the key held for one tick and released in the next.
    void Tap(sf::Keyboard::Key key) {
        Tick();
        keys.Press(key);
        Tick();
        keys.Release(key);
        Tick();
    }
    int CountQueued(int texture) {
        int n = 0;
        for (int i = 0; i < QueuedCount(); i++) n += QueuedTexture(i) == texture;
        return n;
    }

    FakeKeyboard keys;
};

TEST_F(WholeVisit, MenuPlayLossGameOverAndBackToTheSplash) {
    Tick();
    ASSERT_EQ(app->currentState, 0);
    Tap(sf::Keyboard::Space);
    ASSERT_EQ(app->currentState, 1);

    // Lose: the level runs out under an enemy placed on the player.
    StateGame* game = static_cast<StateGame*>(FindState(1));
    Enemy* enemy = new Enemy();
    enemy->SetPosition(game->player.x, game->player.y);
    game->enemies.Push(enemy);
    game->player.drunkLevel = 1;
    keys.Press(sf::Keyboard::Space);  // held through the loss
    int ticks = 0;
    while (app->currentState == 1 && ticks < 300) {
        Tick();
        ticks++;
    }
    ASSERT_EQ(app->currentState, 2);
    EXPECT_EQ(game->enemies.count, 0) << "End deleted the objects";

    // The sober character keeps playing on the game-over screen.
    Tick();
    EXPECT_EQ(CountQueued(3), 1);
    EXPECT_EQ(CountQueued(10), 1);
    EXPECT_EQ(app->currentState, 2);

    keys.Release(sf::Keyboard::Space);  // the key held since play returns at once
    Tick();
    ASSERT_EQ(app->currentState, 0);
    Tick();
    EXPECT_EQ(QueuedCount(), 1) << "only the splash: no animation left";
    EXPECT_EQ(QueuedTexture(0), 0);
    for (int i = 0; i < kAnimationSlots; i++) EXPECT_EQ(animationStore->slots[i].frames.count, 0) << i;
}

TEST_F(WholeVisit, EscapeFromPlayReturnsToTheMenuWithoutAnimations) {
    Tick();
    Tap(sf::Keyboard::Space);
    ASSERT_EQ(app->currentState, 1);
    Tap(sf::Keyboard::Escape);
    ASSERT_EQ(app->currentState, 0);
    Tick();
    EXPECT_EQ(QueuedCount(), 1);
    // Escape again, on the menu, quits.
    keys.Press(sf::Keyboard::Escape);
    Tick();
    keys.Release(sf::Keyboard::Escape);
    Tick();
    EXPECT_TRUE(app->quit);
}
}  // namespace
