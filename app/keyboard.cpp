// Keyboard polling through a replaceable function pointer.
#include "app/keyboard.h"

namespace {
bool PollRealKeyboard(sf::Keyboard::Key key) { return sf::Keyboard::isKeyPressed(key); }
KeyPoller currentPoller = PollRealKeyboard;
}  // namespace

bool IsKeyDown(sf::Keyboard::Key key) { return currentPoller(key); }

void SetKeyPoller(KeyPoller poller) { currentPoller = poller != nullptr ? poller : PollRealKeyboard; }
