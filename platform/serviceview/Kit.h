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

 private:
  gfx::Renderer& renderer_;
  gfx::TextRenderer& text_;
  gfx::TexturePtr softDisc_;
};

}  // namespace serviceview
