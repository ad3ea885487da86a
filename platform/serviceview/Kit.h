#pragma once
// What every view draws with: the renderer (for pictures made once when a
// view comes up), the text renderer, and the soft disc the glows are made of.
// Filters cost a blur every frame, so views flatten their filtered parts into
// bitmaps when they are built and keep only plain quads live.
#include <memory>

#include "gfx/Renderer.h"
#include "gfx/Text.h"
#include "rt/Bitmap.h"
#include "rt/DisplayObject.h"
#include "rt/Shape.h"

namespace serviceview {

class Kit {
 public:
  // Both renderers must outlive the kit (the framework's do).
  Kit(gfx::Renderer& renderer, gfx::TextRenderer& text) : renderer_(renderer), text_(text) {}

  gfx::Renderer& renderer() { return renderer_; }
  gfx::TextRenderer& text() { return text_; }

  // A white disc fading out from the centre (straight alpha), made on first use.
  const gfx::TexturePtr& softDisc();

  // `art` (filters included, its own scale ignored) drawn once into a picture
  // of its bounds plus its filters' reach; the bitmap sits where the art was.
  std::shared_ptr<rt::Bitmap> flatten(rt::DisplayObject& art);

  // `shape`'s fills and strokes drawn on the CPU (gfx::CpuCanvas) at the
  // window's pixels into `into`, which takes the place where the shape would
  // draw them: the same pixels as the vectors, without the stencilled fill's
  // shader compiles in a software driver. Drawn again, it takes a new picture.
  void paint(const rt::Shape& shape, rt::Bitmap& into);
  std::shared_ptr<rt::Bitmap> painted(const rt::Shape& shape);

 private:
  gfx::Renderer& renderer_;
  gfx::TextRenderer& text_;
  gfx::TexturePtr softDisc_;
};

}  // namespace serviceview
