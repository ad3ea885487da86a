/*
 * Shows a picture stretched to a given size while its borders keep their thickness. The stretched
 * picture is built once into a render target, and draw only copies that cache. The constructor and
 * the setters for smoothing, colour and alpha rebuild it; a changed width or height shows only
 * after the next build, while x and y are read at each draw.
 */
#include "ui/NineGridSprite.h"

#include <algorithm>
#include <cmath>

#include "fw/Game.h"

// Pairs each source cell with its destination, column by column. A 30 by 30 source with grid (10,
// 10, 10, 10) drawn at 100 by 50 has column edges 0, 10, 90, 100 and row edges 0, 10, 40, 50, so
// the middle cell grows from 10 by 10 to 80 by 30.
std::vector<NineSliceCell> nineSliceCells(int srcW, int srcH, core::Rect grid, int w, int h) {
  const double right = grid.x + grid.w, bottom = grid.y + grid.h;
  const double srcCols[4] = {0, grid.x, right, double(srcW)};
  const double srcRows[4] = {0, grid.y, bottom, double(srcH)};
  // The left and top borders keep their source thickness, so do the right and
  // bottom ones; the middle takes what is left.
  const double dstCols[4] = {0, grid.x, w - (srcW - right), double(w)};
  const double dstRows[4] = {0, grid.y, h - (srcH - bottom), double(h)};
  std::vector<NineSliceCell> cells;
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      const core::Rect src{srcCols[col], srcRows[row], srcCols[col + 1] - srcCols[col],
                           srcRows[row + 1] - srcRows[row]};
      const core::Rect dst{dstCols[col], dstRows[row], dstCols[col + 1] - dstCols[col],
                           dstRows[row + 1] - dstRows[row]};
      // Drops cells without area, which also keeps the scale division in buildScaledImage from
      // meeting zero. When the target is narrower than both borders the middle is negative and
      // falls out here: at width 15 the edges above become 0, 10, 5, 15.
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      cells.push_back({src, dst});
    }
  }
  return cells;
}

NineGridSprite::NineGridSprite(fw::Game& game, double X, double Y, double Width, double Height,
                               const std::string& BitmapClass, core::Rect Grid, bool Smoothing)
    : NineGridSprite(game.renderer(), X, Y, Width, Height, game.assets().texture(BitmapClass), Grid, Smoothing) {}

NineGridSprite::NineGridSprite(gfx::Renderer& renderer, double X, double Y, double Width, double Height,
                               gfx::TexturePtr source, core::Rect Grid, bool Smoothing)
    : x(X),
      y(Y),
      width(Width),
      height(Height),
      renderer_(&renderer),
      _sourceImage(std::move(source)),
      _grid(Grid),
      _smoothing(Smoothing) {
  _copyRect = {0, 0, width, height};
  buildScaledImage();
}

NineGridSprite::~NineGridSprite() = default;

void NineGridSprite::smoothing(bool value) {
  _smoothing = value;
  buildScaledImage();
}

void NineGridSprite::color(std::uint32_t value) {
  _color = value;
  buildScaledImage();
}

void NineGridSprite::alpha(double value) {
  // NaN is caught first because clamp would let it through, and it would then never equal _alpha.
  value = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
  if (value == _alpha) return;
  _alpha = value;
  buildScaledImage();
}

namespace {

// Runs `work` with `target` as the renderer's target, then restores the one before.
template <class F>
void onTarget(gfx::Renderer& r, const gfx::RenderTargetPtr& target, F&& work) {
  const gfx::RenderTargetPtr previous = r.target();
  r.setTarget(target);
  work();
  r.setTarget(previous);
}

}  // namespace

void NineGridSprite::buildScaledImage() {
  constexpr int kMaxSide = 4096;
  // The size is rounded and kept from 1 to 4096, so a zero or negative size still gives a target
  // of one unit.
  const int w = std::clamp(int(std::lround(width)), 1, kMaxSide), h = std::clamp(int(std::lround(height)), 1, kMaxSide);
  const int scale = _sourceImage ? _sourceImage->scale() : 1;
  _scaledImage.reset();  // its memory first
  _scaledImage = renderer_->createScaledTarget(w, h, scale);
  onTarget(*renderer_, _scaledImage, [this] { renderer_->clear(0x00000000); });
  ++builds_;
  core::ColorTransform ct;
  // Colour 0 at full alpha means no tint. Otherwise each channel becomes a multiplier: 0x336699
  // gives 0.2, 0.4 and 0.6.
  if (_color != 0 || _alpha != 1) {
    ct.rMul = float(((_color >> 16) & 0xFF) / 255.0);
    ct.gMul = float(((_color >> 8) & 0xFF) / 255.0);
    ct.bMul = float((_color & 0xFF) / 255.0);
    ct.aMul = float(_alpha);
  }
  if (_sourceImage) {
    const core::Rect whole{0, 0, double(_sourceImage->width()), double(_sourceImage->height())};
    for (const NineSliceCell& cell : nineSliceCells(_sourceImage->width(), _sourceImage->height(), _grid, w, h)) {
      // The whole picture, scaled so the source cell lands on the destination
      // cell, clipped to that cell.
      const double sx = cell.dest.w / cell.source.w, sy = cell.dest.h / cell.source.h;
      // The offset moves the scaled source cell onto its destination: source x 10 with width 10,
      // going to x 10 with width 80, gives a scale of 8 and an offset of 10 - 80 = -70, so 10
      // lands on 10 and 20 on 90.
      const core::Mat2D m{sx, 0, 0, sy, cell.dest.x - cell.source.x * sx, cell.dest.y - cell.source.y * sy};
      onTarget(*renderer_, _scaledImage, [&] {
        // Without the clip each pass would paint the whole picture over its neighbours' cells; it
        // is lifted again so later drawing is not cut.
        renderer_->setClip(cell.dest);
        renderer_->drawImage(*_sourceImage, whole, m, ct, gfx::Blend::Normal, _smoothing);
        renderer_->setClip({});
      });
    }
  }
  // The cache's pixels, drawn a unit each.
  const gfx::Texture& cache = *_scaledImage->texture();
  _copyRect = {0, 0, double(cache.width()), double(cache.height())};
  // Brings the cache back to w units: 200 pixels for a width of 100 gives 0.5.
  _copyScale = double(w) / cache.width();
}

gfx::Image NineGridSprite::scaledPixels() const {
  return _scaledImage ? renderer_->readPixels(_scaledImage) : gfx::Image{};
}

void NineGridSprite::draw(gfx::Renderer& r) {
  if (!_scaledImage) return;
  // A finer cache shown at a scale between sets is smoothed, not cut to every other pixel.
  const bool finer = _copyScale != 1;
  // The position is rounded to whole units, so the copy does not start between two.
  r.drawImage(*_scaledImage->texture(), _copyRect, {_copyScale, 0, 0, _copyScale, std::round(x), std::round(y)}, {},
              gfx::Blend::Normal, finer);
}

void NineGridSprite::destroy() {
  fw::Basic::destroy();
  // draw and scaledPixels both test for the missing cache, so calls after this show nothing and
  // return an empty image.
  _scaledImage.reset();
}
