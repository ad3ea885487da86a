/*
 * Makes pictures once so that views can draw plain bitmaps afterwards. softDisc() computes a glow
 * texture and keeps it for later calls, flatten() draws a display object into BitmapData, and
 * paint() rasterises a shape at window resolution. The last two give snapshots: a later change to
 * the source shows only after another call.
 */
#include "serviceview/Kit.h"

#include <algorithm>
#include <cmath>

#include "gfx/CpuCanvas.h"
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
      const double dx = (x + 0.5) / kSize * 2 - 1, dy = (y + 0.5) / kSize * 2 - 1;
      const double t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
      // Halfway out t is 0.5, so a is 0.5 and the alpha 128; beyond the unit radius t clamps to 0,
      // which leaves the corners transparent.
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
  // Rounding outwards keeps partly covered edge pixels: bounds.x -3.5 with a left margin of 6
  // gives left -10, which is added back to the picture's position below.
  const double left = std::floor(bounds.x - m.left), top = std::floor(bounds.y - m.top);
  const int w = int(std::ceil(bounds.x + bounds.w + m.right - left));
  const int h = int(std::ceil(bounds.y + bounds.h + m.bottom - top));
  auto pixels = rt::BitmapData::create(renderer_, std::max(1, w), std::max(1, h), true, 0);
  pixels->draw(art, core::Mat2D::translation(-left, -top));
  auto picture = std::make_shared<rt::Bitmap>(pixels, false);
  picture->x = art.x + left;
  picture->y = art.y + top;
  return picture;
}

void Kit::paint(const rt::Shape& shape, rt::Bitmap& into) {
  const core::Rect b = shape.localBounds();
  if (b.w <= 0 || b.h <= 0) {
    into.texture.reset();
    return;
  }
  // Whole window pixels round the shape, with room for the fringe.
  const double k = renderer_.windowScale();
  // At k 1.5 a shape edge at 11 falls on window pixel 16.5, so left is 14.
  const double left = std::floor((shape.x + b.x) * k) - 2, top = std::floor((shape.y + b.y) * k) - 2;
  const int w = int(std::ceil((shape.x + b.x + b.w) * k) + 2 - left);
  const int h = int(std::ceil((shape.y + b.y + b.h) * k) + 2 - top);
  gfx::CpuCanvas canvas(w, h);
  // Applied right to left: the shape's position, the window scale, then the shift, as left and top
  // are already in window pixels.
  const core::Mat2D m =
      core::Mat2D::translation(-left, -top) * core::Mat2D::scaling(k, k) * core::Mat2D::translation(shape.x, shape.y);
  for (const rt::ShapeItem& item : shape.items) {
    if ((item.fill >> 24) != 0) canvas.fillPath(item.path, item.fill, m, item.evenOdd);
    if (item.strokeWidth > 0 && (item.stroke >> 24) != 0)
      canvas.strokePath(item.path, item.strokeWidth, item.stroke, m);
  }
  into.texture = renderer_.createTexture(canvas.image(), false);
  into.frame = {};
  into.smoothing = false;  // a texel a window pixel
  into.x = left / k;
  into.y = top / k;
  into.scaleX = into.scaleY = 1 / k;
}

std::shared_ptr<rt::Bitmap> Kit::painted(const rt::Shape& shape) {
  auto picture = std::make_shared<rt::Bitmap>();
  paint(shape, *picture);
  return picture;
}

}  // namespace serviceview
