#pragma once
// What `draw(renderer)` leaves on a fresh transparent target of w x h units
// at `scale` pixels a unit, read back; the window is the target afterwards.
#include "gfx/Renderer.h"

template <class Draw>
gfx::Image drawnOnTarget(gfx::Renderer& r, int w, int h, double scale, Draw&& draw) {
  const gfx::RenderTargetPtr target = r.createScaledTarget(w, h, scale);
  r.setTarget(target);
  r.clear(0);
  draw(r);
  r.setTarget(nullptr);
  return r.readPixels(target);
}
