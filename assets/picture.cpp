// Embedded PNG pictures: header check, SFML's decoder, and the upload shared by textures and
// the font page.
#include "assets/picture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>
#include <cstring>

namespace {
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const unsigned long kIhdrEnd = 8 + 8 + 13;  // signature, chunk length and type, IHDR body

unsigned long ReadBigEndian32(const unsigned char* p) {
    return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
           (static_cast<unsigned long>(p[2]) << 8) | static_cast<unsigned long>(p[3]);
}
}  // namespace

bool PngHeaderAcceptable(const unsigned char* data, unsigned long size) {
    if (data == nullptr || size < kIhdrEnd) return false;
    if (memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return false;
    // The first chunk of every PNG is IHDR with a 13-byte body: width, height, then format bytes.
    if (ReadBigEndian32(data + 8) != 13 || memcmp(data + 12, "IHDR", 4) != 0) return false;
    unsigned long width = ReadBigEndian32(data + 16);
    unsigned long height = ReadBigEndian32(data + 20);
    return width >= 1 && width <= kMaxPictureSide && height >= 1 && height <= kMaxPictureSide;
}

bool DecodePicture(int id, ResourceType type, sf::Image* image) {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!LockEmbeddedResource(id, type, &data, &size)) return false;
    if (!PngHeaderAcceptable(data, size)) return false;
    return image->loadFromMemory(data, size);
}

unsigned int UploadPicture(const sf::Image& image) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    sf::Vector2u size = image.getSize();
    glTexImage2D(GL_TEXTURE_2D, 0, 4, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.getPixelsPtr());
    return name;
}
