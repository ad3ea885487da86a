#pragma once
// Bitmap filters on display objects. An object with filters is drawn into an
// offscreen target, filtered there with separable blur passes, and composited.
// Distances and blur sizes are target pixels (the object's scale does not
// change them); colours are 24-bit with an alpha of their own.
//
// The defaults are the runtime's own choice, used where the game leaves a
// setting to "default".
#include <variant>
#include <vector>

#include "core/Geometry.h"

namespace rt {

struct BlurFilter {
  double blurX = 4, blurY = 4;  // box width in pixels
  int quality = 1;              // box passes: 1 box, 2 tent, 3 near-Gaussian
};

struct GlowFilter {
  core::RGB color = 0xFF0000;
  double alpha = 1;
  double blurX = 6, blurY = 6;
  double strength = 2;  // multiplies the blurred coverage (clamped to opaque)
  int quality = 1;
};

struct DropShadowFilter {
  double distance = 4;
  double angle = 45;  // degrees, clockwise from +x (y points down)
  core::RGB color = 0x000000;
  double alpha = 1;
  double blurX = 4, blurY = 4;
  double strength = 1;
  int quality = 1;
};

using Filter = std::variant<BlurFilter, GlowFilter, DropShadowFilter>;

// How far the filters may draw beyond the object's own bounds, per side.
struct FilterMargins {
  double left = 0, top = 0, right = 0, bottom = 0;
};
FilterMargins filterMargins(const std::vector<Filter>& filters);

}  // namespace rt
