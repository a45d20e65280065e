// Test fixture for the play state: a fresh StateGame started on the shared world, helpers
// to place enemies and shots by hand, and latch clean-up so tests stay independent.
#pragma once

#include <gtest/gtest.h>

#include "objects/enemy.h"
#include "objects/explosion.h"
#include "objects/shot.h"
#include "states/state_game.h"
#include "tests/states/play_world.h"
#include "tests/support/fake_keyboard.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        game = new StateGame();
        game->Start();
    }
    void TearDown() override {
        keys.ReleaseAll();
        game->HandleInput();  // releases the Space and C latches and wasMoving
        game->End();
        delete game;
        ResetWorld();
    }

    // Deletes the wave Start made, so a test can place its own enemies.
    void RemoveEnemies() {
        for (int i = 0; i < game->enemies.count; i++) delete static_cast<Enemy*>(game->enemies.Get(i));
        game->enemies.Clear();
    }
    void RemoveShots() {
        for (int i = 0; i < game->shots.count; i++) delete static_cast<Shot*>(game->shots.Get(i));
        game->shots.Clear();
    }
    Enemy* AddEnemy(float x, float y) {
        Enemy* e = new Enemy();
        e->SetDirection(None);
        e->SetPosition(x, y);
        game->enemies.Push(e);
        return e;
    }
    Shot* AddShot(int kind, float x, float y, int direction = None) {
        Shot* s = new Shot(kind);
        s->SetDirection(direction);
        s->SetPosition(x, y);
        game->shots.Push(s);
        return s;
    }
    Enemy* EnemyAt(int i) { return static_cast<Enemy*>(game->enemies.Get(i)); }
    Shot* ShotAt(int i) { return static_cast<Shot*>(game->shots.Get(i)); }
    // An Update that spawns no pickup: the tick count is moved to one that has none.
    void QuietUpdate() {
        game->ticks = 2;
        game->Update(0.0f);
    }

    FakeKeyboard keys;
    StateGame* game = nullptr;
};
