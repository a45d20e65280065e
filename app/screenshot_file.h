// The screenshot's file: "screenshot.png" in the current folder, written without following a link
// or opening a pipe or device of that name.
#pragma once

#include <SFML/Graphics/Image.hpp>

// Saves the picture as "./screenshot.png", replacing an older screenshot. A "screenshot.png" that
// is not a regular file (a link, a pipe, a device, a folder) is left as it is, with a line in the
// log. Nothing else is reported: the game plays on either way.
void SaveScreenshot(const sf::Image& image);
