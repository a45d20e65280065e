// The main loop: events, input, update, frame, state switch and 16 ms pacing.
#pragma once

void Run();

// The frame's work after the window events: recycle the render queue, the running state's
// input and update, the frame itself, and a requested state switch.
void StepFrame(float elapsedSeconds);

// One pass of the loop body after event polling is separated so tests can step it.
void SwitchStep();

// Milliseconds to sleep after a frame that worked frameBusy ms (0 when 16 or more).
int PacingSleep(int frameBusy);
