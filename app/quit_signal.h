// Quit requests from outside the window: SIGTERM (logout, shutdown, kill) and SIGINT (Ctrl+C in
// the terminal) end the game the way closing its window does, and end a start-up after the step
// that is running. A second one ends the process at once.
#pragma once

// Installs the handlers. A signal the game was started with ignored stays ignored (a background
// job of a script, nohup).
void CatchQuitSignals();

// True once either signal has arrived; start-up reads it after each step, the main loop each
// frame.
bool QuitSignalled();
