// The main loop: one pass is one frame (tick) of the whole game.
#include "app/main_loop.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include "app/application.h"
#include "app/frame.h"
#include "app/quit_signal.h"
#include "app/sfml_compat.h"
#include "app/state.h"
#include "render/render_queue.h"

namespace {
// Empties the whole queue in one pass, so several events that arrive within one frame are handled
// in that frame.
void PollEvents() {
    WindowEvent event;
    while (NextWindowEvent(*app->window, &event)) {
        if (event.kind == WindowEventKind::Closed) {
            app->quit = true;  // the rest of the frame still runs
        } else if (event.kind == WindowEventKind::KeyReleased && event.key == sf::Keyboard::S) {
            // Tied to the release, so holding the key down does not take a picture on each key
            // repeat.
            TakeScreenshot();
        }
    }
    if (QuitSignalled()) app->quit = true;  // like a close event: the frame still runs
}
}  // namespace

void StepFrame(float elapsedSeconds) {
    Recycle();
    // With no state under the current id the frame is still drawn and SwitchStep still runs, so a
    // requested first state can come in.
    State* running = FindState(app->currentState);
    if (running != nullptr) {
        running->HandleInput();
        running->Update(elapsedSeconds);
    }
    RenderFrame();
    // Last, so the state that was updated is also the one in place while its frame is drawn.
    SwitchStep();
}

void Run() {
    sf::Clock clock;
    if (app->window->isOpen()) {
        for (;;) {
            if (app->quit) break;
            app->frameStart = clock.getElapsedTime().asMilliseconds();
            PollEvents();
            // The step is the previous pass's working time without its sleep: 5 ms of work passes
            // on 0.005, though the pass with its 11 ms sleep took about 16.
            StepFrame(static_cast<float>(app->frameBusy / 1000.0));
            app->frameEnd = clock.getElapsedTime().asMilliseconds();
            app->frameBusy = app->frameEnd - app->frameStart;
            int sleep = PacingSleep(app->frameBusy);
            if (sleep > 0) sf::sleep(sf::milliseconds(sleep));
            if (!app->window->isOpen()) break;
        }
    }
    app->window->close();
    sf::sleep(sf::milliseconds(500));
}
