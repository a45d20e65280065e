// Embedded PNG pictures for the texture store and the font page: safety check, decoding and
// upload as an OpenGL texture.
#pragma once

#include "assets/embedded_resource.h"

namespace sf {
class Image;
}

// Looks up the resource, checks it (PngAcceptable, assets/png_check.h) and decodes it into
// `image`. False on any failure; nothing is logged here.
bool DecodePicture(int id, ResourceType type, sf::Image* image);

// Uploads the picture at its own size as a new texture (nearest filtering, clamped, no mipmaps,
// top row at t = 0) and leaves it bound. Returns the texture name.
unsigned int UploadPicture(const sf::Image& image);
