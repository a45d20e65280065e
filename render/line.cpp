// DrawLine: an untextured line of GL points, one per pixel of the integer Bresenham walk,
// drawn at once in logical coordinates.
#include "render/line.h"

#include <SFML/OpenGL.hpp>
#include <cstdint>
#include <cstdlib>

void DrawLine(int x0, int y0, int x1, int y1, int colour) {
    GLboolean textured = GL_FALSE;
    glGetBooleanv(GL_TEXTURE_2D, &textured);
    glDisable(GL_TEXTURE_2D);

    uint32_t c = static_cast<uint32_t>(colour);
    glBegin(GL_POINTS);
    glColor4ub(static_cast<GLubyte>(c >> 16), static_cast<GLubyte>(c >> 8), static_cast<GLubyte>(c),
               static_cast<GLubyte>(c >> 24));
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
    glEnd();

    if (textured) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}
