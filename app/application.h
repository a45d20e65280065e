// Application: the one record of the running program (display, frame timing, states),
// reached through the global pointer `app`.
#pragma once

#include "app/ptr_array.h"

namespace sf {
class RenderWindow;
}

struct Application {
    bool fullscreen = false;
    int screenWidth = 0;  // chosen video mode (window size) in pixels
    int screenHeight = 0;
    int logicalWidth = 0;  // logical screen that all game coordinates use
    int logicalHeight = 0;
    int bitsPerPixel = 0;
    float scale = 1.0f;  // logical-to-window scale factor
    sf::RenderWindow* window = nullptr;
    int frameStart = 0;  // loop-clock ms at which the current frame began
    int frameEnd = 0;    // loop-clock ms at which the last frame's work ended
    int frameBusy = 0;   // work time of the last frame, without the pacing sleep
    bool quit = false;
    int currentState = -1;  // id of the running state; -1 means none
    int nextState = -1;     // id of the state asked for; -1 means no request
    PtrArray states;        // registered State pointers, owning, in registration order
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // red, green, blue, alpha

    Application() { states.growStep = 20; }
};

extern Application* app;

// The colour each frame is cleared with; every state sets its own when it starts.
void SetClearColor(float red, float green, float blue, float alpha);
