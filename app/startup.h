// Start-up and shut-down: opens the window and creates every global store in a fixed order.
#pragma once

// True when the program can run. A quit signal during start-up stops it after the running step
// and sets the record's `quit`: the loop is then skipped.
bool Init();
void Shutdown();  // safe after a partial Init

// The whole program: log reset, record, Init, Run, Shutdown. Returns the exit code.
int RunProgram();
