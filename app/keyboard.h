// Keyboard polling for the states. Every state asks IsKeyDown; tests swap the poller
// to drive the states tick by tick without a real keyboard.
#pragma once

#include <SFML/Window/Keyboard.hpp>

typedef bool (*KeyPoller)(sf::Keyboard::Key key);

bool IsKeyDown(sf::Keyboard::Key key);

// One-shot key actions with a latch the caller keeps for the whole run.
// KeyReleased: true in the first frame the key is seen up after being held.
// KeyPressed: true in the first frame the key is seen down; seeing it up re-arms the latch.
bool KeyReleased(sf::Keyboard::Key key, bool& latch);
bool KeyPressed(sf::Keyboard::Key key, bool& latch);

// Replaces the poller; null restores sf::Keyboard::isKeyPressed.
void SetKeyPoller(KeyPoller poller);
