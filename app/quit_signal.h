// Quit requests from outside the window: SIGTERM (logout, shutdown, kill) and SIGINT (Ctrl+C in
// the terminal) end the game the way closing its window does.
#pragma once

// Installs the handlers. A signal the game was started with ignored stays ignored (a background
// job of a script, nohup).
void CatchQuitSignals();

// True once either signal has arrived; the main loop reads it each frame.
bool QuitSignalled();
