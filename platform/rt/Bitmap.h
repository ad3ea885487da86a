#pragma once
// A texture, or one frame rectangle of it, drawn at the object's origin.
#include "rt/BitmapData.h"
#include "rt/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
 public:
  Bitmap() = default;
  explicit Bitmap(gfx::TexturePtr tex, core::Rect frame = {}, bool smoothing = false)
      : texture(std::move(tex)), frame(frame), smoothing(smoothing) {}

  explicit Bitmap(BitmapDataPtr data, bool smoothing = false) : bitmapData(std::move(data)), smoothing(smoothing) {}

  gfx::TexturePtr texture;
  BitmapDataPtr bitmapData;  // drawn instead of `texture` when set (follows its pixels)
  core::Rect frame;          // texel rectangle; empty = the whole texture
  bool smoothing = false;    // bilinear filtering when scaled or rotated

  core::Rect sourceRect() const;
  gfx::TexturePtr currentTexture() const;
  core::Rect localBounds() const override;

 protected:
  void draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) override;
};

}  // namespace rt
