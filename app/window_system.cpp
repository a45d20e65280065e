// The display check, the OpenGL check and the window's names on systems where SFML draws through
// X11, and on Windows the closes of the process's other windows passed on to the game's window.
#include "app/window_system.h"

#if defined(__unix__) && !defined(__APPLE__)
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
Display* heldDisplay = nullptr;

// X errors while the OpenGL check runs are counted; from the check's end until the window has
// its context, an X error ends the game through `windowFailed` (SFML would otherwise wait for a
// window that was never made).
XErrorHandler xlibHandler = nullptr;
bool catching = false;
int caughtErrors = 0;
void (*windowFailed)(const char* problem) = nullptr;

const char kNoWindow[] =
    "This display could not give Vantrosk an OpenGL window; try its screen at 24-bit colour.";

int CountXError(Display*, XErrorEvent*) {
    caughtErrors++;
    if (windowFailed != nullptr) windowFailed(kNoWindow);
    return 0;
}

void CatchXErrors() {
    if (catching) return;
    xlibHandler = XSetErrorHandler(CountXError);
    catching = true;
}

void StopCatchingXErrors() {
    if (!catching) return;
    XSetErrorHandler(xlibHandler);
    catching = false;
    windowFailed = nullptr;
}

const char kNoGlx[] =
    "This display has no OpenGL (GLX); Vantrosk needs one: start it on a display that has OpenGL.";
const char kIndirect[] =
    "This display refuses OpenGL passed through it (LIBGL_ALWAYS_INDIRECT is set); unset that variable.";
const char kRefused[] =
    "This display refused Vantrosk an OpenGL (GLX) context; start it on the computer's own display.";
const char* FewColours(int depth) {
    static char text[128];
    snprintf(text, sizeof text,
             "This display's %d-bit colour has no OpenGL; set its screen to 24-bit colour.", depth);
    return text;
}

// A visual of the screen's own depth that OpenGL draws into; null when there is none. SFML's
// window takes that depth: a 15-bit screen whose OpenGL is only in 32-bit visuals gets an X error
// on the window's creation. The list is freed with XFree.
XVisualInfo* GlVisual(int screen, int depth, XVisualInfo** list) {
    XVisualInfo wanted = {};
    wanted.screen = screen;
    wanted.depth = depth;
    int count = 0;
    *list = XGetVisualInfo(heldDisplay, VisualScreenMask | VisualDepthMask, &wanted, &count);
    for (int i = 0; i < count; i++) {
        int gl = 0, rgba = 0;
        if (glXGetConfig(heldDisplay, &(*list)[i], GLX_USE_GL, &gl) == 0 && gl &&
            glXGetConfig(heldDisplay, &(*list)[i], GLX_RGBA, &rgba) == 0 && rgba)
            return &(*list)[i];
    }
    return nullptr;
}

// A context made and dropped again: an X server that refuses one (indirect OpenGL is off by
// default) says so with an X error, which would otherwise end the process.
bool ContextRefused(XVisualInfo* visual) {
    caughtErrors = 0;
    GLXContext context = glXCreateContext(heldDisplay, visual, nullptr, True);
    XSync(heldDisplay, False);
    bool refused = context == nullptr || caughtErrors > 0;
    if (context != nullptr) glXDestroyContext(heldDisplay, context);
    XSync(heldDisplay, False);
    caughtErrors = 0;
    return refused;
}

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

const char* CheckOpenGl(void (*onWindowFailure)(const char* problem)) {
    if (heldDisplay == nullptr) return nullptr;
    CatchXErrors();
    int screen = DefaultScreen(heldDisplay);
    int depth = DefaultDepth(heldDisplay, screen);
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(heldDisplay, &errorBase, &eventBase)) {
        StopCatchingXErrors();
        return depth < 15 ? FewColours(depth) : kNoGlx;
    }
    XVisualInfo* list = nullptr;
    XVisualInfo* visual = GlVisual(screen, depth, &list);
    const char* problem = nullptr;
    if (visual == nullptr) {
        problem = FewColours(depth);
    } else if (ContextRefused(visual)) {
        const char* indirect = getenv("LIBGL_ALWAYS_INDIRECT");
        problem = indirect != nullptr && indirect[0] != '\0' && indirect[0] != '0' ? kIndirect : kRefused;
    }
    if (list != nullptr) XFree(list);
    if (problem != nullptr) StopCatchingXErrors();
    if (problem == nullptr) windowFailed = onWindowFailure;
    return problem;
}

const char* WindowHasOpenGl() {
    if (!catching) return nullptr;
    // Errors of SFML's own connection arrive once it has talked to the server.
    Display* display = glXGetCurrentDisplay();
    if (display != nullptr) XSync(display, False);
    bool failed = glXGetCurrentContext() == nullptr;
    StopCatchingXErrors();
    return failed ? kNoWindow : nullptr;
}

bool ScreenHasDepth(unsigned bitsPerPixel) {
    if (heldDisplay == nullptr) return true;
    int depth = DefaultDepth(heldDisplay, DefaultScreen(heldDisplay));
    int bits = depth;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(heldDisplay, &count);
    for (int i = 0; i < count; i++) {
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    }
    if (formats != nullptr) XFree(formats);
    return bits == static_cast<int>(bitsPerPixel);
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

const char* CheckOpenGl(void (*)(const char*)) {
    return nullptr;
}

const char* WindowHasOpenGl() {
    return nullptr;
}

bool ScreenHasDepth(unsigned) {
    return true;
}

void IdentifyWindow(sf::WindowHandle) {}
#endif
