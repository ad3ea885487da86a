#pragma once
// Pixels the game draws into and copies from, backed by a render target.
// Every operation leaves the renderer's current target as it found it (its
// clip is reset, as with any target switch). A released bitmap ignores calls.
#include <memory>

#include "gfx/Renderer.h"

namespace rt {

class DisplayObject;

class BitmapData {
 public:
  // w x h pixels of `fill`; an opaque bitmap keeps every pixel's alpha at 255.
  // The renderer must outlive the bitmap. Sizes are clamped to 1..4096.
  static std::shared_ptr<BitmapData> create(gfx::Renderer& r, int w, int h, bool transparent = true,
                                            core::ARGB fill = 0xFFFFFFFF);
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  int width() const { return target_ ? target_->width() : 0; }
  int height() const { return target_ ? target_->height() : 0; }
  bool transparent() const { return transparent_; }
  bool released() const { return !target_; }
  core::Rect rect() const { return {0, 0, double(width()), double(height())}; }

  // Sets the pixels of a rectangle (no blending).
  void fillRect(core::Rect area, core::ARGB color);
  void fill(core::ARGB color) { fillRect(rect(), color); }

  // A new bitmap holding a copy of `area` (cut to the bitmap).
  std::shared_ptr<BitmapData> copyRect(core::Rect area) const;

  // Draws a source through a matrix and colour transform, blended over the
  // pixels, only inside `clip` (empty = everywhere).
  void draw(const gfx::Texture& source, core::Rect sourceRect, const core::Mat2D& m = {},
            const core::ColorTransform& ct = {}, core::Rect clip = {}, bool smoothing = false);
  void draw(const BitmapData& source, const core::Mat2D& m = {}, const core::ColorTransform& ct = {},
            core::Rect clip = {}, bool smoothing = false);
  // Stamps a display object (and its children and filters) ignoring its own
  // position, alpha and visibility; `m` places it.
  void draw(DisplayObject& source, const core::Mat2D& m = {}, const core::ColorTransform& ct = {},
            core::Rect clip = {});

  // Multiplies every pixel's alpha, keeping its colour (no effect when opaque).
  void scaleAlpha(float factor);
  // Runs a pixel shader over the whole bitmap, in place.
  void applyShader(gfx::ShaderPass& pass);

  // Draws `sourceRect` of this bitmap at `destPoint` of another target,
  // blended over it (nullptr = the window).
  void copyTo(const gfx::RenderTargetPtr& dest, core::Rect sourceRect, core::Vec2 destPoint) const;

  gfx::Image readPixels() const;
  const gfx::RenderTargetPtr& target() const { return target_; }
  gfx::TexturePtr texture() const { return target_ ? target_->texture() : nullptr; }

  // Frees the GPU memory now; the bitmap is empty afterwards.
  void release() { target_.reset(); }

 private:
  BitmapData(gfx::Renderer& r, gfx::RenderTargetPtr t, bool transparent)
      : r_(&r), target_(std::move(t)), transparent_(transparent) {}
  // Runs `work` with this bitmap as the current target, then restores the previous one.
  template <class F>
  void onTarget(F&& work) const;

  gfx::Renderer* r_;
  gfx::RenderTargetPtr target_;
  bool transparent_;
};
using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
