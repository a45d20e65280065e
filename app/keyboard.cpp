// Keyboard polling through a replaceable function pointer.
#include "app/keyboard.h"

namespace {
bool PollRealKeyboard(sf::Keyboard::Key key) {
    return sf::Keyboard::isKeyPressed(key);
}
KeyPoller currentPoller = PollRealKeyboard;
}  // namespace

bool IsKeyDown(sf::Keyboard::Key key) {
    return currentPoller(key);
}

void SetKeyPoller(KeyPoller poller) {
    currentPoller = poller != nullptr ? poller : PollRealKeyboard;
}

bool KeyReleased(sf::Keyboard::Key key, bool& latch) {
    if (IsKeyDown(key)) {
        latch = true;
        return false;
    }
    if (!latch) return false;
    latch = false;
    return true;
}

bool KeyPressed(sf::Keyboard::Key key, bool& latch) {
    if (!IsKeyDown(key)) {
        latch = false;
        return false;
    }
    if (latch) return false;
    latch = true;
    return true;
}
