// The scripted keyboard: a table of held keys behind the game's key poller.
#include "tests/support/fake_keyboard.h"

#include "app/keyboard.h"

namespace {
bool held[sf::Keyboard::KeyCount] = {};

bool PollFake(sf::Keyboard::Key key) {
    return key >= 0 && key < sf::Keyboard::KeyCount && held[key];
}
}  // namespace

FakeKeyboard::FakeKeyboard() {
    ReleaseAll();
    SetKeyPoller(PollFake);
}

FakeKeyboard::~FakeKeyboard() {
    ReleaseAll();
    SetKeyPoller(nullptr);
}

void FakeKeyboard::Press(sf::Keyboard::Key key) {
    held[key] = true;
}
void FakeKeyboard::Release(sf::Keyboard::Key key) {
    held[key] = false;
}
void FakeKeyboard::ReleaseAll() {
    for (bool& k : held) k = false;
}
