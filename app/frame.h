// Frame composition (clear, animations, state drawing, flush, overlay, present) and the screenshot.
#pragma once

void RenderFrame();

// Writes the window's current picture, at its real size and fully opaque, to "./screenshot.png".
void TakeScreenshot();
