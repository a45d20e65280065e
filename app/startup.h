// Start-up and shut-down: opens the window and creates every global store in a fixed order.
#pragma once

bool Init();
void Shutdown();  // safe after a partial Init

// The whole program: log reset, record, Init, Run, Shutdown. Returns the exit code.
int RunProgram();
