// The display check on systems where SFML draws through X11; elsewhere there is nothing to check.
#include "app/window_system.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <X11/Xlib.h>

bool WindowSystemAvailable() {
    // A connection of our own, opened and closed again; SFML then opens its shared one.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XCloseDisplay(display);
    return true;
}
#else
bool WindowSystemAvailable() {
    return true;
}
#endif
