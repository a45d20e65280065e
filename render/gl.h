// OpenGL for the game's drawing, on every platform through this one header.
// On Windows, GL's header brings in all of windows.h unless the two calling-convention macros it
// needs are set; windows.h would then rename the game's own DrawText (and more) through its
// macros, so only those two are given here and windows.h stays out.
#pragma once

#if defined(_WIN32) && !(defined(WINGDIAPI) && defined(APIENTRY))
#define WINGDIAPI __declspec(dllimport)
#define APIENTRY __stdcall
#endif
#include <GL/gl.h>
