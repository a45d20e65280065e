// Keyboard polling for the states. Every state asks IsKeyDown; tests swap the poller
// to drive the states tick by tick without a real keyboard.
#pragma once

#include <SFML/Window/Keyboard.hpp>

typedef bool (*KeyPoller)(sf::Keyboard::Key key);

bool IsKeyDown(sf::Keyboard::Key key);

// Replaces the poller; null restores sf::Keyboard::isKeyPressed.
void SetKeyPoller(KeyPoller poller);
