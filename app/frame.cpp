// Frame composition in a fixed order (clear, animations, state sprites, flush, overlay, present)
// and the screenshot of the window's current picture.
#include "app/frame.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <vector>

#include "app/application.h"
#include "app/display_mode.h"
#include "app/state.h"
#include "render/animation_store.h"
#include "render/gl.h"
#include "render/render_queue.h"

namespace {
// The state's Draw only queues sprites; its matrices are put back whatever it does with them.
void QueueStateSprites(State* state) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    state->Draw();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Clears the window to the clear colour. Drawing only queues until the flush, so the clear can
// wait until the frame's sprites are known: when the first of them is an opaque picture over the
// whole logical screen, only the bars around the logical screen need clearing. Nothing uses the
// depth buffer (depth testing is always off), so it is not cleared.
void ClearFrame() {
    // With a scissor box already set (nothing in the game sets one) the plain clear is kept.
    if (!FirstSpriteCoversScreen() || glIsEnabled(GL_SCISSOR_TEST)) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    Viewport v = ComputeViewport(app);
    int w = app->screenWidth;
    int h = app->screenHeight;
    // The bars below, above, left and right of the logical screen, in window pixels from the bottom.
    const int bars[4][4] = {{0, 0, w, v.y},
                            {0, v.y + v.height, w, h - (v.y + v.height)},
                            {0, v.y, v.x, v.height},
                            {v.x + v.width, v.y, w - (v.x + v.width), v.height}};
    glEnable(GL_SCISSOR_TEST);
    for (const auto& bar : bars) {
        if (bar[2] <= 0 || bar[3] <= 0) continue;
        glScissor(bar[0], bar[1], bar[2], bar[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Alpha-blended 2D texturing with everything 3D switched off; set every frame.
void SetSpriteState() {
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
}
}  // namespace

void RenderFrame() {
    State* state = FindState(app->currentState);
    const float* c = app->clearColor;
    glClearColor(c[0], c[1], c[2], c[3]);
    TickAnimations();
    if (state != nullptr) QueueStateSprites(state);
    ClearFrame();
    SetSpriteState();
    Flush();
    if (state != nullptr) state->DrawOverlay();
    glFinish();
    app->window->display();
}

void TakeScreenshot() {
    sf::RenderWindow* window = app->window;
    sf::Vector2u size = window->getSize();  // real pixels, not the logical screen
    sf::Texture texture;
    if (!texture.create(size.x, size.y)) return;
    texture.update(*window);
    // A texture filled from a window is marked bottom-up, so the image comes out upright.
    sf::Image image = texture.copyToImage();
    // The screen ignores the framebuffer's alpha, but blending leaves it below opaque wherever a
    // soft edge or shadow was drawn; a file viewer would show holes there. The picture is what
    // the screen showed: the colours as they are, every pixel opaque.
    std::vector<sf::Uint8> pixels(image.getPixelsPtr(), image.getPixelsPtr() + size.x * size.y * 4);
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
    image.create(size.x, size.y, pixels.data());
    image.saveToFile("./screenshot.png");
}
