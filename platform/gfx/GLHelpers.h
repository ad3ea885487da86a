#pragma once
// Small GL steps shared by the renderer's files.
#include "gfx/Renderer.h"

namespace gfx {

class GLState;

// Straight 0..1 channels of an ARGB colour, for the vertex multipliers.
void colorOf(ARGB c, float (&mul)[4]);
// A new RGBA8 texture, clamped at the edges; pixels may be null (undefined).
unsigned makeTexture(GLState& gl, int w, int h, const void* premultipliedRgba, bool smooth);

}  // namespace gfx
