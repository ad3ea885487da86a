#pragma once
// A texture, or one frame rectangle of it, drawn at the object's origin.
#include "rt/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
 public:
  Bitmap() = default;
  explicit Bitmap(gfx::TexturePtr tex, core::Rect frame = {}, bool smoothing = false)
      : texture(std::move(tex)), frame(frame), smoothing(smoothing) {}

  gfx::TexturePtr texture;
  core::Rect frame;        // texel rectangle; empty = the whole texture
  bool smoothing = false;  // bilinear filtering when scaled or rotated

  core::Rect sourceRect() const;
  core::Rect localBounds() const override;

 protected:
  void draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) override;
};

}  // namespace rt
