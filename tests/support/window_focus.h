// The X keyboard focus for tests that check what the game reads with and without it.
#pragma once

// Gives the keyboard focus to the window with this X handle, or with 0 takes it away (to
// whatever window the pointer is over). Waits until the window is mapped and the server has
// done it; false when there is no display or the window never became viewable.
bool SetWindowFocus(unsigned long window);
