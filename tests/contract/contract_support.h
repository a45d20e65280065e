// Shared helpers of the asset contract tests: decoding a committed picture and measuring
// the painted part of a rectangle.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <string>

// Decodes resources/<name> with the game's picture decoder; false when it cannot.
bool LoadResourcePicture(const std::string& name, sf::Image* image);

// Bounds of the pixels whose alpha is at least `minAlpha` inside a rectangle of a picture;
// `found` is false when there are none.
struct InkBounds {
    bool found = false;
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};
InkBounds PaintedBounds(const sf::Image& image, int x, int y, int w, int h, int minAlpha);

// Mean and minimum luminance (0..255) of a rectangle.
struct Brightness {
    double mean = 0;
    double minimum = 0;
};
Brightness MeasureBrightness(const sf::Image& image, int x, int y, int w, int h);
