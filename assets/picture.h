// Embedded PNG pictures for the texture store and the font page: header check, decoding and
// upload as an OpenGL texture.
#pragma once

#include "assets/embedded_resource.h"

namespace sf {
class Image;
}

// Largest width or height a picture may declare; anything above is refused before decoding.
const unsigned long kMaxPictureSide = 8192;

// True when the bytes start with a PNG signature and an IHDR header whose width and height are
// 1..kMaxPictureSide, so a hostile header cannot make the decoder allocate without bound.
bool PngHeaderAcceptable(const unsigned char* data, unsigned long size);

// Looks up the resource, checks its header and decodes it into `image`. False on any failure;
// nothing is logged here.
bool DecodePicture(int id, ResourceType type, sf::Image* image);

// Uploads the picture at its own size as a new texture (nearest filtering, clamped, no mipmaps,
// top row at t = 0) and leaves it bound. Returns the texture name.
unsigned int UploadPicture(const sf::Image& image);
