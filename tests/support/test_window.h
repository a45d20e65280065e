// The shared test window: one real OpenGL context per test process, set up like the game's
// (640 x 480 logical screen at scale 1), plus pixel read-back helpers.
#pragma once

#include <cstdint>
#include <vector>

namespace sf {
class RenderWindow;
}
struct DrawCommand;

// Creates the window on first use, fills the global `app` record for a 640 x 480 window at
// scale 1, sets the projection and makes the context current.
sf::RenderWindow& TestWindow();

// Clears to opaque black with the game's sprite state (blend, 2D texturing).
void ClearForSprites();

// One queued sprite drawn the plain way, as a reference for the game's cheaper drawing: its own
// bind and quad, the texture modulated by the sprite's colour, in whatever GL state is current.
void DrawCommandPlainly(const DrawCommand& d);

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Pixel at logical (x, y), top-left origin, read from the back buffer with glReadPixels.
Rgba ReadPixel(int x, int y);

// Uploads a w x h RGBA picture as a GL texture and returns its name.
unsigned int MakeTexture(int w, int h, const std::vector<uint32_t>& rgbaPixels);
