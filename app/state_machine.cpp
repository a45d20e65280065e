// State lookup, the end-of-frame switch step and the frame pacing arithmetic.
#include "app/application.h"
#include "app/main_loop.h"
#include "app/state.h"

State* FindState(int id) {
    if (app == nullptr) return nullptr;
    for (int i = 0; i < app->states.count; i++) {
        State* state = static_cast<State*>(app->states.Get(i));
        if (state != nullptr && state->GetId() == id) return state;
    }
    return nullptr;
}

void SwitchStep() {
    State* running = FindState(app->currentState);
    State* next = FindState(app->nextState);
    // A request for an unregistered id stays pending and is retried every frame.
    if (next == nullptr) return;
    if (running != nullptr) running->End();
    next->Start();
    app->currentState = app->nextState;
    app->nextState = -1;
}

int PacingSleep(int frameBusy) {
    return frameBusy < 16 ? 16 - frameBusy : 0;
}
