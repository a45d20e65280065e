// The main loop: one pass is one frame (tick) of the whole game.
#include "app/main_loop.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>

#include "app/application.h"
#include "app/frame.h"
#include "app/quit_signal.h"
#include "app/state.h"
#include "render/render_queue.h"

namespace {
void PollEvents() {
    sf::Event event;
    while (app->window->pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            app->quit = true;  // the rest of the frame still runs
        } else if (event.type == sf::Event::KeyReleased && event.key.code == sf::Keyboard::S) {
            TakeScreenshot();
        }
    }
    if (QuitSignalled()) app->quit = true;  // like a close event: the frame still runs
}
}  // namespace

void StepFrame(float elapsedSeconds) {
    Recycle();
    State* running = FindState(app->currentState);
    if (running != nullptr) {
        running->HandleInput();
        running->Update(elapsedSeconds);
    }
    RenderFrame();
    // The switch comes after the draw because RenderFrame looks up currentState again: switching
    // earlier could draw a state that has had no input or update in this pass.
    SwitchStep();
}

void Run() {
    sf::Clock clock;
    if (app->window->isOpen()) {
        for (;;) {
            // Tested only here, so a pass in which quit gets set still updates, draws, switches
            // and sleeps before the loop ends.
            if (app->quit) break;
            app->frameStart = clock.getElapsedTime().asMilliseconds();
            PollEvents();
            // The state gets the work time of the pass before, in seconds and without its sleep:
            // the field's initial 0 in the first pass, 0.005 after one that worked 5 ms.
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
