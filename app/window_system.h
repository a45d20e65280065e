// Checks that the game can reach the window system before SFML tries (SFML aborts the whole
// process when it cannot open the X display), names the game's window to the desktop, and on
// Windows sends closes of the process's other windows to the game's window.
#pragma once

#include <SFML/Window/WindowHandle.hpp>

// Opens a display connection of the game's own; false when no display can be opened (always
// true on Windows, which has no such step). The connection stays open until
// ReleaseWindowSystem, called once SFML's window holds a connection of its own: an X server
// resets when its last client leaves, and a connection opened during the reset fails.
bool HoldWindowSystem();
void ReleaseWindowSystem();

// Whether the held display can show OpenGL at all, asked before SFML makes its first context
// (SFML crashes on a display without GLX, and Xlib ends the process on a refused context): null
// when it can, else one line for the player that says what is missing. When it can, an X error
// until WindowHasOpenGl calls `onWindowFailure` with such a line, which must not return. Null on
// Windows.
const char* CheckOpenGl(void (*onWindowFailure)(const char* problem));

// After the window's creation: null when its OpenGL context is current, else one line for the
// player. Xlib's own handling of X errors is back afterwards.
const char* WindowHasOpenGl();

// Whether a full-screen mode of this many bits per pixel can be shown: the X screen's own depth
// is the one depth its modes have (a 16-bit screen has no 32-bit mode, whatever SFML lists).
// True without a held display and on Windows, where SFML's list is right.
bool ScreenHasDepth(unsigned bitsPerPixel);

// Names the window to the desktop through the held connection: its class (WM_CLASS "vantrosk",
// "Vantrosk"; the desktop entry's StartupWMClass names the class, so docks and task bars pair the
// window with the menu entry), the process id (_NET_WM_PID) and the host that process runs on
// (WM_CLIENT_MACHINE). Does nothing without a held connection or a window, and on Windows.
void IdentifyWindow(sf::WindowHandle window);

// Windows: a close from outside (taskkill without /F, the system shutting down) reaches every
// top-level window of the process, SFML's hidden window that holds the OpenGL context among them.
// That window would be destroyed, and the shut-down's context switches would fail. The other
// top-level windows of the game's thread are made to pass their closes on to the game's window,
// so that every close ends the game the same way. Does nothing elsewhere.
void ForwardOuterCloses(sf::WindowHandle window);
