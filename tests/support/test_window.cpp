// The shared test window and pixel helpers.
#include "tests/support/test_window.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <utility>

#include "app/application.h"
#include "app/display_mode.h"
#include "app/sfml_compat.h"
#include "assets/picture.h"
#include "render/line.h"
#include "render/render_queue.h"

// The static pointer keeps one window for the rest of the process. Nothing here deletes it, so the
// returned reference stays valid from test to test.
sf::RenderWindow& TestWindow() {
    static sf::RenderWindow* window = nullptr;
    if (window == nullptr) {
        if (app == nullptr) app = new Application();
        app->screenWidth = 640;
        app->screenHeight = 480;
        app->logicalWidth = 640;
        app->logicalHeight = 480;
        app->bitsPerPixel = 32;
        app->scale = 1.0f;
        window = new sf::RenderWindow();
        CreateGameWindow(*window, MakeVideoMode(640, 480, 32), "Vantrosk test", false);
        window->setVerticalSyncEnabled(false);
        ActivateWindow(*window);
        app->window = window;
        SetUpProjection(app);
    }
    // Repeated on each call: GL calls go to whichever context is current, and a test may have
    // switched to another one since the window was made.
    ActivateWindow(*window);
    return *window;
}

void ClearForSprites() {
    TestWindow();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    // Without a depth test, quads land in the order they are drawn, later ones blending over
    // earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

Rgba ReadPixel(int x, int y) {
    glFinish();
    unsigned char p[4] = {0, 0, 0, 0};
    int windowHeight = static_cast<int>(TestWindow().getSize().y);
    // GL counts rows from the bottom: in a window 480 high, y = 0 reads row 479 and y = 479 reads
    // row 0.
    glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

unsigned int MakeTexture(int w, int h, const std::vector<uint32_t>& rgbaPixels) {
    TestWindow();
    // The same upload the game uses for its pictures; the pixels' bytes are R, G, B, A in order.
    sf::Image image;
    // Only the pointer is passed on, so the vector must hold at least w * h entries. On a
    // little-endian machine opaque red is written 0xFF0000FF, since the lowest byte comes first.
    ImageFromPixels(&image, static_cast<unsigned>(w), static_cast<unsigned>(h),
                    reinterpret_cast<const std::uint8_t*>(rgbaPixels.data()));
    return UploadPicture(image);
}

void DrawCommandPlainly(const DrawCommand& d) {
    float s0 = d.u, s1 = d.u + d.uSpan, t0 = d.v, t1 = d.v + d.vSpan;
    // Flipping swaps texture edges and leaves the corners alone. With u 0.25 and uSpan 0.5, bit 1
    // makes s run from 0.75 to 0.25; bit 2 does the same for t, and 3 does both.
    if (d.flip & 1) std::swap(s0, s1);
    if (d.flip & 2) std::swap(t0, t1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(d.glName));
    glBegin(GL_QUADS);
    SetColour(d.colour);
    glTexCoord2f(s0, t0);
    glVertex2i(d.left, d.top);
    glTexCoord2f(s1, t0);
    glVertex2i(d.right, d.top);
    glTexCoord2f(s1, t1);
    glVertex2i(d.right, d.bottom);
    glTexCoord2f(s0, t1);
    glVertex2i(d.left, d.bottom);
    glEnd();
}
