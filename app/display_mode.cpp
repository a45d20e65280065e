// Display choice (fullscreen in the largest 32-bit mode of at least 640 x 480, else a window)
// and the projection that maps the logical screen into the middle of the window.
#include "app/display_mode.h"

#include <cmath>

#include "app/application.h"
#include "app/log_file.h"
#include "app/window_system.h"
#include "render/gl.h"

namespace {
// SFML lists every mode of an X screen at 32 bits per pixel; the screen's depth has the last word.
bool AskDisplay(const sf::VideoMode& mode) {
    return mode.isValid() && ScreenHasDepth(mode.bitsPerPixel);
}
}  // namespace

DisplayChoice ChooseDisplayMode(const sf::VideoMode& desktop, const std::vector<sf::VideoMode>& modes,
                                ModeValidity isValid) {
    if (isValid == nullptr) isValid = AskDisplay;
    DisplayChoice c;
    if (modes.empty()) {
        LogFile::Write("No fullscreen modes available!\n\n");
    } else {
        LogFile::Write("Available fullscreen modes:\n");
        for (const sf::VideoMode& mode : modes) {
            int w = ModeWidth(mode);
            int h = ModeHeight(mode);
            int bpp = ModeBitsPerPixel(mode);
            if (c.screenWidth <= 0 && w >= c.logicalWidth && h >= c.logicalHeight && bpp == 32 &&
                isValid(mode)) {
                c.fullscreen = true;
                c.screenWidth = w;
                c.screenHeight = h;
                c.bitsPerPixel = bpp;
            }
            LogFile::Write("%d x %d  %d bpp\n", w, h, bpp);
        }
        LogFile::Write("\n");
    }
    if (c.screenWidth <= 0) {
        int dw = ModeWidth(desktop);
        int dh = ModeHeight(desktop);
        if (dw < c.logicalWidth || dh < c.logicalHeight) {
            c.screenWidth = dw;
            c.screenHeight = dh;
        } else {
            c.screenWidth = c.logicalWidth;
            c.screenHeight = c.logicalHeight;
        }
        c.bitsPerPixel = ModeBitsPerPixel(desktop);
    }
    float sx = static_cast<float>(c.screenWidth) / static_cast<float>(c.logicalWidth);
    float sy = static_cast<float>(c.screenHeight) / static_cast<float>(c.logicalHeight);
    c.scale = sx < sy ? sx : sy;
    LogFile::Write("Video mode selected: %d x %d\n", c.screenWidth, c.screenHeight);
    LogFile::Write("Logical screen: %d x %d\n", c.logicalWidth, c.logicalHeight);
    LogFile::Write("Scale factor: %f\n\n", c.scale);
    return c;
}

void SelectDisplayMode(Application* application) {
    DisplayChoice c = ChooseDisplayMode(sf::VideoMode::getDesktopMode(), sf::VideoMode::getFullscreenModes());
    application->fullscreen = c.fullscreen;
    application->screenWidth = c.screenWidth;
    application->screenHeight = c.screenHeight;
    application->logicalWidth = c.logicalWidth;
    application->logicalHeight = c.logicalHeight;
    application->bitsPerPixel = c.bitsPerPixel;
    application->scale = c.scale;
}

Viewport ComputeViewport(const Application* application) {
    float w = static_cast<float>(application->logicalWidth) * application->scale;
    float h = static_cast<float>(application->logicalHeight) * application->scale;
    Viewport v;
    v.width = static_cast<int>(w);
    v.height = static_cast<int>(h);
    // Offsets come from the untruncated products.
    v.x = static_cast<int>((static_cast<float>(application->screenWidth) - w) * 0.5f);
    v.y = static_cast<int>((static_cast<float>(application->screenHeight) - h) * 0.5f);
    return v;
}

void SetUpProjection(Application* application) {
    Viewport v = ComputeViewport(application);
    glViewport(v.x, v.y, v.width, v.height);
    glClearDepth(1.0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, application->logicalWidth, application->logicalHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Points and lines are rasterised at a whole number of pixels. Rounding the scale up keeps
    // a line drawn as points solid at any scale (2.25 would give 2-pixel points on a 2.25-pixel
    // pitch) and its thickness within one window pixel of the scale.
    float size = std::ceil(application->scale);
    if (size < 1.0f) size = 1.0f;
    glPointSize(size);
    glLineWidth(size);
}
