#include "rt/Bitmap.h"

namespace rt {

core::Rect Bitmap::sourceRect() const {
  if (!frame.empty()) return frame;
  if (!texture) return {};
  return {0, 0, double(texture->width()), double(texture->height())};
}

core::Rect Bitmap::localBounds() const {
  const core::Rect s = sourceRect();
  return {0, 0, s.w, s.h};
}

void Bitmap::draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {
  if (!texture) return;
  r.drawImage(*texture, sourceRect(), m, ct, gfx::Blend::Normal, smoothing);
}

}  // namespace rt
