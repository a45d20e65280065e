// Embedded PNG pictures for the texture store and the font page: safety check, decoding and
// upload as an OpenGL texture.
#pragma once

#include "app/sfml_compat.h"
#include "assets/embedded_resource.h"

// Looks up the resource, checks it (PngAcceptable, assets/png_check.h) and decodes it into
// `image`. False on any failure; nothing is logged here.
bool DecodePicture(int id, ResourceType type, sf::Image* image);

// True when a driver whose sides go up to `maxSide` takes a `width` x `height` texture; sides
// that are not powers of two only when `anySide` (OpenGL 2.0, or its extension on 1.x).
bool TextureSizeAllowed(unsigned width, unsigned height, int maxSide, bool anySide);

// Uploads the picture at its own size as a new texture (nearest filtering, clamped, no mipmaps,
// top row at t = 0) and leaves it bound. Returns the texture name, or 0 when the current
// context's driver cannot hold a texture of that size or reports an error for the upload.
unsigned int UploadPicture(const sf::Image& image);
