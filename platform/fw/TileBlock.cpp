/*
 * Covers a rectangle by stepping across it tile by tile and copying from the picture, cutting the
 * tiles that cross the right and bottom edges.
 */
#include "fw/TileBlock.h"

#include <algorithm>
#include <cmath>

namespace fw {

TileBlock::TileBlock(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

TileBlock& TileBlock::loadTiles(gfx::TexturePtr tex, int tileW, int tileH) {
  texture_ = std::move(tex);
  const int tw = texture_ ? texture_->width() : 0, th = texture_ ? texture_->height() : 0;
  // Zero or less means the whole picture, and larger sizes shrink to it.
  tileW_ = std::clamp(tileW > 0 ? tileW : tw, 0, tw);
  tileH_ = std::clamp(tileH > 0 ? tileH : th, 0, th);
  return *this;
}

int TileBlock::tileCount() const {
  if (!texture_ || tileW_ <= 0 || tileH_ <= 0) return 0;
  return (texture_->width() / tileW_) * (texture_->height() / tileH_);
}

void TileBlock::draw(gfx::Renderer& r) {
  const int count = tileCount();
  // A zero count also covers zero tile sizes, which would divide by zero below and keep the loops
  // from advancing.
  if (count == 0 || alpha <= 0 || width <= 0 || height <= 0) return;
  const int columns = texture_->width() / tileW_;
  core::ColorTransform ct;
  ct.aMul = float(std::min(alpha, 1.0));
  int index = 0;
  for (double ty = 0; ty < height; ty += tileH_) {
    for (double tx = 0; tx < width; tx += tileW_, ++index) {
      // The index runs on across rows: with 4 tiles and a block 3 tiles wide, the second row
      // starts at tile 3.
      const int t = index % count;
      // The last row and column are cut to the block's edge.
      const double w = std::min<double>(tileW_, width - tx), h = std::min<double>(tileH_, height - ty);
      const core::Rect src{double((t % columns) * tileW_), double((t / columns) * tileH_), w, h};
      r.drawImage(*texture_, src, core::Mat2D::translation(x + tx, y + ty), ct, gfx::Blend::Normal, antialiasing);
    }
  }
}

}  // namespace fw
