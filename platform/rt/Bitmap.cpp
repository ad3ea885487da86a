/*
 * Draws a texture or one frame of it, asking for the current texture on each call, so a replaced
 * bitmapData shows at once; the bounds are the source rectangle's size moved to the origin, empty
 * without a texture.
 */
#include "rt/Bitmap.h"

namespace rt {

gfx::TexturePtr Bitmap::currentTexture() const { return bitmapData ? bitmapData->texture() : texture; }

core::Rect Bitmap::sourceRect() const {
  if (!frame.empty()) return frame;
  const gfx::TexturePtr tex = currentTexture();
  if (!tex) return {};
  return {0, 0, double(tex->width()), double(tex->height())};
}

core::Rect Bitmap::localBounds() const {
  const core::Rect s = sourceRect();
  return {0, 0, s.w, s.h};
}

void Bitmap::draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {
  const gfx::TexturePtr tex = currentTexture();
  if (!tex) return;
  r.drawImage(*tex, sourceRect(), m, ct, gfx::Blend::Normal, smoothing);
}

}  // namespace rt
