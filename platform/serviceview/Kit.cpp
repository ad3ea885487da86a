/*
 * Makes pictures once so that views can redraw them cheaply: a glow disc computed pixel by pixel
 * and cached, and a bitmap rendered from a display object with its filters applied.
 */
#include "serviceview/Kit.h"

#include <algorithm>
#include <cmath>

#include "rt/BitmapData.h"
#include "rt/Filters.h"

namespace serviceview {

const gfx::TexturePtr& Kit::softDisc() {
  if (softDisc_) return softDisc_;
  constexpr int kSize = 128;
  gfx::Image image;
  image.width = image.height = kSize;
  image.rgba.resize(std::size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres are mapped into -1 to 1, which keeps the disc symmetric. Halfway out t and
      // the alpha are both 0.5; corners lie beyond radius 1 and clamp to transparent.
      const double dx = (x + 0.5) / kSize * 2 - 1, dy = (y + 0.5) / kSize * 2 - 1;
      const double t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
      const double a = t * t * (3 - 2 * t);  // smooth to nothing at the rim
      std::uint8_t* px = &image.rgba[(std::size_t(y) * kSize + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = std::uint8_t(std::lround(a * 255));
    }
  }
  softDisc_ = renderer_.createTexture(image, true);
  return softDisc_;
}

std::shared_ptr<rt::Bitmap> Kit::flatten(rt::DisplayObject& art) {
  const core::Rect bounds = art.localBounds();
  const rt::FilterMargins m = rt::filterMargins(art.filters);
  // Edges move outwards to whole pixels so nothing is cut off: x -3.4, width 10 and margins of 4
  // give left -8 and w 19.
  const double left = std::floor(bounds.x - m.left), top = std::floor(bounds.y - m.top);
  const int w = int(std::ceil(bounds.x + bounds.w + m.right - left));
  const int h = int(std::ceil(bounds.y + bounds.h + m.bottom - top));
  // Art with empty bounds still gets a picture of at least 1x1.
  auto pixels = rt::BitmapData::create(renderer_, std::max(1, w), std::max(1, h), true, 0);
  pixels->draw(art, core::Mat2D::translation(-left, -top));
  auto picture = std::make_shared<rt::Bitmap>(pixels, false);
  picture->x = art.x + left;
  picture->y = art.y + top;
  return picture;
}

}  // namespace serviceview
