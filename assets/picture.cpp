// Embedded PNG pictures: the safety check, SFML's decoder, and the upload shared by textures and
// the font page.
#include "assets/picture.h"

#include <SFML/Graphics/Image.hpp>
#include <cstring>

#include "assets/png_check.h"
#include "render/gl.h"

namespace {
bool PowerOfTwo(unsigned n) {
    // Subtracting one flips the lowest set bit and those below it, so the AND is zero only for a
    // single-bit number: 64 & 63 is 0, 96 & 95 is 64. Zero would pass that test too and is
    // excluded first.
    return n != 0 && (n & (n - 1)) == 0;
}

// Textures of any size came with OpenGL 2.0; a 1.x driver may offer them as an extension.
bool DriverTakesAnySide() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) return false;
    if (version[0] >= '2' && version[0] <= '9') return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const char* name = "GL_ARB_texture_non_power_of_two";
    size_t length = strlen(name);
    for (const char* at = extensions; at != nullptr && (at = strstr(at, name)) != nullptr; at += length) {
        // A match counts only as a whole space-separated word. Inside a longer extension name it
        // is skipped and the search resumes after it.
        bool starts = at == extensions || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

// Errors left by earlier calls are not the upload's.
void ClearGlErrors() {
    // Each call takes one recorded error, hence the loop. The limit ends it when glGetError keeps
    // failing, as it can without a current context.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
}
}  // namespace

bool DecodePicture(int id, ResourceType type, sf::Image* image) {
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!LockEmbeddedResource(id, type, &data, &size)) return false;
    if (!PngAcceptable(data, size)) return false;
    return image->loadFromMemory(data, size);
}

bool TextureSizeAllowed(unsigned width, unsigned height, int maxSide, bool anySide) {
    if (maxSide <= 0 || width == 0 || height == 0) return false;
    // The casts rely on the check above: a negative maxSide would turn into a huge unsigned limit.
    if (width > static_cast<unsigned>(maxSide) || height > static_cast<unsigned>(maxSide)) return false;
    return anySide || (PowerOfTwo(width) && PowerOfTwo(height));
}

unsigned int UploadPicture(const sf::Image& image) {
    sf::Vector2u size = image.getSize();
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (!TextureSizeAllowed(size.x, size.y, maxSide, DriverTakesAnySide())) return 0;
    ClearGlErrors();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.getPixelsPtr());
    if (glGetError() != GL_NO_ERROR) {
        // Deleting the bound texture resets the binding to 0, so the previously bound texture does
        // not come back.
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}
