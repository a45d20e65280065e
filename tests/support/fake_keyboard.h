// A scripted keyboard for driving states tick by tick through the keyboard seam.
#pragma once

#include "app/sfml_compat.h"

// Installs the fake poller (all keys up, keyboard present) and removes it again on destruction.
struct FakeKeyboard {
    FakeKeyboard();
    ~FakeKeyboard();
    void Press(sf::Keyboard::Key key);
    void Release(sf::Keyboard::Key key);
    void ReleaseAll();
    // Without focus every poll answers "no keyboard"; the held keys stay as they were.
    void SetFocus(bool focused);
};
