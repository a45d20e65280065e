// The main loop: events, input, update, frame, state switch and 16 ms pacing.
#pragma once

void Run();

// One pass of the loop body after event polling is separated so tests can step it.
void SwitchStep();

// Milliseconds to sleep after a frame that worked frameBusy ms (0 when 16 or more).
int PacingSleep(int frameBusy);
