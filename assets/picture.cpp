// Embedded PNG pictures: the safety check, SFML's decoder, and the upload shared by textures and
// the font page.
#include "assets/picture.h"

#include <SFML/Graphics/Image.hpp>

#include "assets/png_check.h"
#include "render/gl.h"

bool DecodePicture(int id, ResourceType type, sf::Image* image) {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!LockEmbeddedResource(id, type, &data, &size)) return false;
    if (!PngAcceptable(data, size)) return false;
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
