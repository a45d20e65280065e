// The display check on systems where SFML draws through X11; elsewhere there is nothing to check.
#include "app/window_system.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <X11/Xlib.h>

namespace {
Display* heldDisplay = nullptr;
}  // namespace

bool HoldWindowSystem() {
    if (heldDisplay == nullptr) heldDisplay = XOpenDisplay(nullptr);
    return heldDisplay != nullptr;
}

void ReleaseWindowSystem() {
    if (heldDisplay != nullptr) XCloseDisplay(heldDisplay);
    heldDisplay = nullptr;
}
#else
bool HoldWindowSystem() {
    return true;
}

void ReleaseWindowSystem() {}
#endif
