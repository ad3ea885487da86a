#pragma once
// How many pixels a polygon covers inside a box: what the rasteriser shades
// for a quad or triangle drawn under a viewport and scissor.
#include "gfx/Renderer.h"

namespace gfx {

// The area of the convex polygon `points` (n of them, n <= 4) clipped to `box`.
double coveredArea(const Vec2* points, int n, const Rect& box);

}  // namespace gfx
