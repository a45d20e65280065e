// StateGameOver: the background, the leftover animations and "Game Over Sober Dude!".
#pragma once

#include "app/state.h"

class StateGameOver : public State {
public:
    StateGameOver();
    void Start() override;
    void HandleInput() override;
    void Update(float elapsedSeconds) override;
    void Draw() override;
    void DrawOverlay() override;
    void End() override;
};
