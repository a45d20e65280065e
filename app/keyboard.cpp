// Keyboard polling through a replaceable function pointer.
#include "app/keyboard.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include "app/application.h"

namespace {
// The keyboard state is global to the desktop: keys typed into a terminal or a chat window
// would drive the game, so they count only while the game window has the focus.
KeyReading PollRealKeyboard(sf::Keyboard::Key key) {
    if (app == nullptr || app->window == nullptr || !app->window->hasFocus()) return NoKeyboard;
    return sf::Keyboard::isKeyPressed(key) ? KeyDown : KeyUp;
}
KeyPoller currentPoller = PollRealKeyboard;
}  // namespace

bool IsKeyDown(sf::Keyboard::Key key) {
    return currentPoller(key) == KeyDown;
}

void SetKeyPoller(KeyPoller poller) {
    currentPoller = poller != nullptr ? poller : PollRealKeyboard;
}

bool KeyReleased(sf::Keyboard::Key key, bool& latch) {
    KeyReading reading = currentPoller(key);
    if (reading == NoKeyboard) return false;
    if (reading == KeyDown) {
        latch = true;
        return false;
    }
    if (!latch) return false;
    latch = false;
    return true;
}

bool KeyPressed(sf::Keyboard::Key key, bool& latch) {
    KeyReading reading = currentPoller(key);
    if (reading == NoKeyboard) return false;
    if (reading == KeyUp) {
        latch = false;
        return false;
    }
    if (latch) return false;
    latch = true;
    return true;
}
