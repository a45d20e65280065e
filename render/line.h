// Untextured drawing, done at once in logical pixels: the Bresenham line of GL points and the
// filled rectangle. Both leave the 2D-texturing flag as they found it.
#pragma once

#include <cstdint>

void DrawLine(int x0, int y0, int x1, int y1, int colour);

// The quad from (left, top) to (right, bottom) in one colour.
void FillRect(int left, int top, int right, int bottom, int colour);

// Sends a 0xAARRGGBB colour to OpenGL as the current colour.
void SetColour(uint32_t colour);
