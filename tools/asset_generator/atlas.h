// Sprite sheets: a picture holding named frames, drawn frame by frame and written as a PNG
// plus a TexturePacker JSON-array atlas.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

struct SheetRect {
    std::string name;
    int x, y, w, h;
};

// Draws one frame; the context is clipped to the frame and its origin is the frame's top-left.
using FramePainter = std::function<void(cairo_t*, int w, int h)>;

struct SheetFrameArt {
    SheetRect rect;
    FramePainter paint;
};

// Frames of equal size laid out left to right, `perRow` to a row.
std::vector<SheetRect> GridRects(const std::vector<std::string>& names, int w, int h, int perRow);

// Paints every frame into a w x h picture and writes "<dir>/<base>.png" and "<dir>/<base>.json".
void WriteSheet(const std::string& dir, const std::string& base, int w, int h,
                const std::vector<SheetFrameArt>& frames);
