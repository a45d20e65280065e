// The scripted keyboard: a table of held keys behind the game's key poller.
#include "tests/support/fake_keyboard.h"

#include "app/keyboard.h"

namespace {
// Answers the game's key polls from a table that tests fill by hand. The table and the focus flag
// are file-wide, so FakeKeyboard objects share them; construction and destruction both release the
// keys, restore focus and set the poller.
bool held[sf::Keyboard::KeyCount] = {};
bool hasFocus = true;

KeyReading PollFake(sf::Keyboard::Key key) {
    // Focus is checked before the table, so held keys stay recorded while it is off.
    if (!hasFocus) return NoKeyboard;
    int index = KeyIndex(key);
    return index >= 0 && held[index] ? KeyDown : KeyUp;
}
}  // namespace

FakeKeyboard::FakeKeyboard() {
    ReleaseAll();
    hasFocus = true;
    SetKeyPoller(PollFake);
}

FakeKeyboard::~FakeKeyboard() {
    ReleaseAll();
    hasFocus = true;
    SetKeyPoller(nullptr);
}

void FakeKeyboard::Press(sf::Keyboard::Key key) {
    if (KeyIndex(key) >= 0) held[KeyIndex(key)] = true;
}
void FakeKeyboard::Release(sf::Keyboard::Key key) {
    if (KeyIndex(key) >= 0) held[KeyIndex(key)] = false;
}
void FakeKeyboard::ReleaseAll() {
    for (bool& k : held) k = false;
}
void FakeKeyboard::SetFocus(bool focused) {
    hasFocus = focused;
}
