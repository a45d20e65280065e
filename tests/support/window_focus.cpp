// The X keyboard focus set directly on the server, as a window manager would; bare Xvfb has none.
// Xlib stays out of the header: its macros (None, Bool, ...) clash with SFML and GoogleTest.
#include "tests/support/window_focus.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

bool SetWindowFocus(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    bool viewable = true;
    if (window != 0) {
        // The focus can only go to a mapped window, and mapping is asynchronous.
        XWindowAttributes attributes;
        viewable = false;
        for (int i = 0; i < 500 && !viewable; i++) {
            viewable =
                XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
            if (!viewable) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (viewable) {
        XSetInputFocus(display, window != 0 ? window : PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return viewable;
}
