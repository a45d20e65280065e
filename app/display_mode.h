// Display choice and projection: the 640 x 480 logical screen, scaled uniformly and
// centred in the window or full screen.
#pragma once

#include <vector>

#include "app/sfml_compat.h"

struct Application;

struct DisplayChoice {
    bool fullscreen = false;
    int screenWidth = 0;
    int screenHeight = 0;
    int logicalWidth = 640;
    int logicalHeight = 480;
    int bitsPerPixel = 0;
    float scale = 1.0f;
};

struct Viewport {
    int x, y, width, height;
};

typedef bool (*ModeValidity)(const sf::VideoMode& mode);

// The decision from the desktop mode and the best-first fullscreen list; writes the log lines.
// `isValid` asks the display whether it can really show a mode (sf::VideoMode::isValid by default).
DisplayChoice ChooseDisplayMode(const sf::VideoMode& desktop, const std::vector<sf::VideoMode>& modes,
                                ModeValidity isValid = nullptr);

// Reads the real modes from SFML and fills the record's display fields.
void SelectDisplayMode(Application* application);

Viewport ComputeViewport(const Application* application);

// Viewport, orthographic projection, clear depth, and point size and line width of the scale
// rounded up to a whole pixel.
void SetUpProjection(Application* application);
