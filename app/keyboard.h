// Keyboard polling for the states. Every state asks IsKeyDown or a latch helper; tests swap the
// poller to drive the states tick by tick without a real keyboard.
#pragma once

#include "app/sfml_compat.h"

// One poll of one key. NoKeyboard: the game has no keyboard just now (its window does not have
// the focus), so the key's real state belongs to another window and reads as up to the states.
enum KeyReading { KeyUp = 0, KeyDown = 1, NoKeyboard = 2 };

typedef KeyReading (*KeyPoller)(sf::Keyboard::Key key);

bool IsKeyDown(sf::Keyboard::Key key);

// One-shot key actions with a latch the caller keeps for the whole run.
// KeyReleased: true in the first frame the key is seen up after being held.
// KeyPressed: true in the first frame the key is seen down; seeing it up re-arms the latch.
// Without a keyboard neither fires and the latch keeps its state, so losing the focus while a
// key is held is neither a release nor a new press.
bool KeyReleased(sf::Keyboard::Key key, bool& latch);
bool KeyPressed(sf::Keyboard::Key key, bool& latch);

// Replaces the poller; null restores the real keyboard, read only while the game window has
// the focus.
void SetKeyPoller(KeyPoller poller);
