// Frame composition in a fixed order (clear, animations, state sprites, flush, overlay, present)
// and the screenshot of the window's current picture.
#include "app/frame.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <vector>

#include "app/application.h"
#include "app/display_mode.h"
#include "app/screenshot_file.h"
#include "app/sfml_compat.h"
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
// whole logical screen and the logical screen fills the window (no bars around it), that picture
// paints every pixel and the clear is skipped. Otherwise the whole window is cleared at once: the
// driver clears whole tiles far cheaper than it clears the bars alone through a scissor box, which
// it does by drawing them. Nothing uses the depth buffer (depth testing is always off), so it is
// not cleared.
void ClearFrame() {
    Viewport v = ComputeViewport(app);
    bool noBars = v.x <= 0 && v.y <= 0 && v.width >= app->screenWidth && v.height >= app->screenHeight;
    // With a scissor box already set (nothing in the game sets one) the clear is never skipped.
    if (noBars && FirstSpriteCoversScreen() && !glIsEnabled(GL_SCISSOR_TEST)) return;
    glClear(GL_COLOR_BUFFER_BIT);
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
    sf::Vector2u size = app->window->getSize();  // real pixels, not the logical screen
    // A texture filled from a window is marked bottom-up, so the image comes out upright.
    sf::Image image;
    if (!ImageFromWindow(*app->window, &image)) return;
    // The screen ignores the framebuffer's alpha, but blending leaves it below opaque wherever a
    // soft edge or shadow was drawn; a file viewer would show holes there. The picture is what
    // the screen showed: the colours as they are, every pixel opaque.
    std::vector<std::uint8_t> pixels(image.getPixelsPtr(), image.getPixelsPtr() + size.x * size.y * 4);
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
    ImageFromPixels(&image, size.x, size.y, pixels.data());
    SaveScreenshot(image);
}
