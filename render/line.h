// DrawLine: the one untextured primitive, an all-octant Bresenham line of GL points.
#pragma once

void DrawLine(int x0, int y0, int x1, int y1, int colour);
