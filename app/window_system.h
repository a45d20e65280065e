// Checks that the game can reach the window system before SFML tries: SFML aborts the whole
// process when it cannot open the X display.
#pragma once

// True when a display can be opened (always on Windows, which has no such step).
bool WindowSystemAvailable();
