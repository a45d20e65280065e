// StateMenu: splash, blinking title, story and help pages; starts play or quits.
#pragma once

#include "app/state.h"

class StateMenu : public State {
public:
    StateMenu();
    void Start() override;
    void HandleInput() override;
    void Update(float elapsedSeconds) override;
    void Draw() override;
    void DrawOverlay() override;
    void End() override;

    int ticks = 0;  // frames since Start
    bool storyShown = false;
    bool helpShown = false;
};
