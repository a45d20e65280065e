// The display check and the window's names on systems where SFML draws through X11, and on
// Windows the closes of the process's other windows passed on to the game's window.
#include "app/window_system.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace {
Display* heldDisplay = nullptr;

// The class names the program, not its package: it stays when the application id changes.
const char kInstanceName[] = "vantrosk";
const char kClassName[] = "Vantrosk";

// _NET_WM_PID means something only together with the host the process runs on.
void SetProcess(Window window) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return;
    char* hosts[] = {host};
    XTextProperty machine;
    if (XStringListToTextProperty(hosts, 1, &machine) == 0) return;
    XSetWMClientMachine(heldDisplay, window, &machine);
    XFree(machine.value);
    long pid = static_cast<long>(getpid());  // Xlib hands 32-bit properties over as longs
    XChangeProperty(heldDisplay, window, XInternAtom(heldDisplay, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
}
}  // namespace

bool HoldWindowSystem() {
    if (heldDisplay == nullptr) heldDisplay = XOpenDisplay(nullptr);
    return heldDisplay != nullptr;
}

void ReleaseWindowSystem() {
    if (heldDisplay != nullptr) XCloseDisplay(heldDisplay);
    heldDisplay = nullptr;
}

void IdentifyWindow(sf::WindowHandle handle) {
    if (heldDisplay == nullptr || handle == 0) return;
    Window window = static_cast<Window>(handle);
    // SFML takes the instance from the executable's file name and the class from the title; both
    // are set here so that neither a renamed executable nor a new title breaks the pairing.
    XClassHint hint = {const_cast<char*>(kInstanceName), const_cast<char*>(kClassName)};  // only read
    XSetClassHint(heldDisplay, window, &hint);
    SetProcess(window);
    XFlush(heldDisplay);
}

void ForwardOuterCloses(sf::WindowHandle) {}
#else
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vector>

namespace {
HWND gameWindow = nullptr;

struct Forwarded {
    HWND window;
    WNDPROC previous;  // the window's own procedure, which gets every other message
};
std::vector<Forwarded> forwarded;  // only touched on the game's thread, which owns these windows

LRESULT CALLBACK ForwardClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // After the game's window is gone (shut-down) a close changes nothing.
        if (gameWindow != nullptr && IsWindow(gameWindow)) PostMessageW(gameWindow, WM_CLOSE, 0, 0);
        return 0;
    }
    for (const Forwarded& f : forwarded) {
        if (f.window == window) return CallWindowProcW(f.previous, window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK ForwardFrom(HWND window, LPARAM) {
    DWORD process = 0;
    DWORD thread = GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || thread != GetCurrentThreadId() || window == gameWindow)
        return TRUE;
    for (const Forwarded& f : forwarded) {
        if (f.window == window) return TRUE;
    }
    LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForwardClose));
    if (previous != 0) forwarded.push_back({window, reinterpret_cast<WNDPROC>(previous)});
    return TRUE;
}
}  // namespace

void ForwardOuterCloses(sf::WindowHandle window) {
    gameWindow = window;
    EnumWindows(ForwardFrom, 0);
}
#else
void ForwardOuterCloses(sf::WindowHandle) {}
#endif

bool HoldWindowSystem() {
    return true;
}

void ReleaseWindowSystem() {}

void IdentifyWindow(sf::WindowHandle) {}
#endif
