// Shared set-up for the state tests: the test window, a texture store of solid-colour
// pictures with the sheet layouts of the shipped assets, the real render queue and animation
// store, and a fixture font whose glyph widths let drawn numbers be read back from pixels.
#pragma once

#include <string>

#include "tests/support/test_window.h"

class State;

// Solid colour of each texture id 0..11 (pictures are one colour, so pixels tell them apart).
extern const Rgba kTextureColour[12];
extern const Rgba kWhite;
extern const Rgba kBlack;

// Fixture font: every printable glyph is a solid block 10 rows high with a one-pixel gap
// after it; the digit d is d + 1 pixels wide, other marks 6 wide, a space is a 9-pixel step
// (so the play label with its 18 spaces reaches past the meter, as the game's font must).
const int kFontLineHeight = 16;
const int kGlyphHeight = 10;

// Builds everything once per process; later calls only make the context current.
void SetUpWorld();

// Empties the animation store and the render queue and drops pending switch or quit requests.
void ResetWorld();

// Like one tick of the main loop without presenting: recycle, input, update, animation tick,
// then the state's Draw (queued commands stay for the test to read; nothing is flushed).
void Step(State& state);

// Paints a frame for pixel checks: clear with the app's clear colour, Draw, Flush, DrawOverlay.
void Paint(State& state);

// Reads a number drawn with the fixture font starting exactly at (x, row) in the given ink:
// each run of n ink pixels is the digit n - 1; a gap wider than one pixel ends the number.
std::string ReadDigits(int x, int row, Rgba ink);

// Texture id of queued command i of this frame, or -1 when the slot holds no command.
int QueuedTexture(int index);
int QueuedCount();
