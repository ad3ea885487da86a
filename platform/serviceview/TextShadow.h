#pragma once
// A text's drop shadow made on the CPU, as a picture to put under the text:
// the pixels the drop shadow filter would draw (the same box blur, rounded to
// 8 bits after each pass like the filter's targets), without its chain of
// render targets and shader passes. Drawn at the text field's own position;
// for fields of a whole font size (drawn at the size they are rendered at).
#include <memory>

#include "gfx/Text.h"
#include "rt/Bitmap.h"
#include "rt/Filters.h"
#include "rt/TextField.h"

namespace serviceview {

// The shadow's straight-alpha pixels and where their top-left corner lies in
// the field's own space.
struct ShadowPixels {
  gfx::Image image;
  double x = 0, y = 0;
};

ShadowPixels textShadowPixels(gfx::TextRenderer& text, const rt::TextField& field, const rt::DropShadowFilter& shadow);

// The shadow as a bitmap placed under `field` (same parent, same position).
std::shared_ptr<rt::Bitmap> textShadow(gfx::Renderer& renderer, gfx::TextRenderer& text, const rt::TextField& field,
                                       const rt::DropShadowFilter& shadow);

}  // namespace serviceview
