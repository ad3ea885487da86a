/*
 * Fetches the texture anew at each draw and scales it to the display size; a missing or empty one
 * is skipped, which also prevents a division by zero.
 */
#include "rt/TextureView.h"

namespace rt {

void TextureView::draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {
  if (!source) return;
  const gfx::TexturePtr tex = source();
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
  const core::Rect src{0, 0, double(tex->width()), double(tex->height())};
  const core::Mat2D fit = core::Mat2D::scaling(width / src.w, height / src.h);
  r.drawImage(*tex, src, m * fit, ct, gfx::Blend::Normal, smoothing);
}

}  // namespace rt
