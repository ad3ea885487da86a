#pragma once
// Draws whatever texture a callback hands it each frame, stretched to its
// size. The framework shows its canvas inside the game object this way.
#include <functional>

#include "rt/DisplayObject.h"

namespace rt {

class TextureView : public DisplayObject {
 public:
  using Source = std::function<gfx::TexturePtr()>;
  TextureView(Source source, double width, double height) : source(std::move(source)), width(width), height(height) {}

  Source source;
  double width, height;  // display size in own pixels (the texture is stretched to it)
  bool smoothing = true;

  core::Rect localBounds() const override { return {0, 0, width, height}; }

 protected:
  void draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) override;
};

}  // namespace rt
