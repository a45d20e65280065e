// Checks that the game can reach the window system before SFML tries: SFML aborts the whole
// process when it cannot open the X display.
#pragma once

// Opens a display connection of the game's own; false when no display can be opened (always
// true on Windows, which has no such step). The connection stays open until
// ReleaseWindowSystem, called once SFML's window holds a connection of its own: an X server
// resets when its last client leaves, and a connection opened during the reset fails.
bool HoldWindowSystem();
void ReleaseWindowSystem();
