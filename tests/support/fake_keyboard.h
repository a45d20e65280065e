// A scripted keyboard for driving states tick by tick through the keyboard seam.
#pragma once

#include <SFML/Window/Keyboard.hpp>

// Installs the fake poller (all keys up) and removes it again on destruction.
struct FakeKeyboard {
    FakeKeyboard();
    ~FakeKeyboard();
    void Press(sf::Keyboard::Key key);
    void Release(sf::Keyboard::Key key);
    void ReleaseAll();
};
