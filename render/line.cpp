// Untextured drawing: a line of GL points, one per pixel of the integer Bresenham walk, and a
// filled quad, both drawn at once in logical coordinates.
#include "render/line.h"

#include <cstdint>
#include <cstdlib>

#include "render/gl.h"

namespace {
// Switches 2D texturing off, starts the primitive in the colour, and says whether texturing was on.
GLboolean BeginUntextured(GLenum primitive, int colour) {
    GLboolean textured = GL_FALSE;
    glGetBooleanv(GL_TEXTURE_2D, &textured);
    glDisable(GL_TEXTURE_2D);
    glBegin(primitive);
    SetColour(static_cast<uint32_t>(colour));
    return textured;
}

void EndUntextured(GLboolean textured) {
    glEnd();
    if (textured) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}
}  // namespace

void SetColour(uint32_t colour) {
    glColor4ub(static_cast<GLubyte>(colour >> 16), static_cast<GLubyte>(colour >> 8),
               static_cast<GLubyte>(colour), static_cast<GLubyte>(colour >> 24));
}

void DrawLine(int x0, int y0, int x1, int y1, int colour) {
    GLboolean textured = BeginUntextured(GL_POINTS, colour);
    // All-octant walk: step x, y or both, whichever keeps the error term smallest.
    int dx = std::abs(x0 - x1);
    int dy = std::abs(y0 - y1);
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    int x = x0;
    int y = y0;
    for (;;) {
        glVertex2i(x, y);
        if (x == x1 && y == y1) break;
        int e = 2 * err;
        if (e > -dy) {
            err -= dy;
            x += sx;
        }
        if (e < dx) {
            err += dx;
            y += sy;
        }
    }
    EndUntextured(textured);
}

void FillRect(int left, int top, int right, int bottom, int colour) {
    GLboolean textured = BeginUntextured(GL_QUADS, colour);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glVertex2i(left, bottom);
    EndUntextured(textured);
}
