/*
 * Keeps a bitmap's pixels in a render target and edits them by drawing on the GPU. Most edits
 * select that target through onTarget, draw, and put back the target selected before. Areas are
 * first rounded to whole pixels and cut to the bitmap, so one lying wholly outside changes
 * nothing. Selecting a target drops the clip, so a caller's clip does not survive these calls.
 */
#include "rt/BitmapData.h"

#include <algorithm>
#include <cmath>

#include "rt/DisplayObject.h"

namespace rt {

namespace {
constexpr int kMaxSide = 4096;

// Whole pixels only: bitmaps are addressed by pixel.
core::Rect snap(core::Rect r) {
  // Rounds both edges, not the size, so areas that share an edge still meet: x 0.4 with width 1.2
  // runs from 0 to 2, where rounding the width alone would give 1.
  const double x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}
}  // namespace

template <class F>
void BitmapData::onTarget(F&& work) const {
  if (!target_) return;
  const gfx::RenderTargetPtr previous = r_->target();
  r_->setTarget(target_);
  work();
  r_->setTarget(previous);
}

BitmapDataPtr BitmapData::create(gfx::Renderer& r, int w, int h, bool transparent, core::ARGB fill) {
  w = std::clamp(w, 1, kMaxSide);
  h = std::clamp(h, 1, kMaxSide);
  BitmapDataPtr bd(new BitmapData(r, r.createTarget(w, h), transparent));
  bd->fill(fill);
  return bd;
}

// An opaque bitmap gets full alpha here, so it never takes the slow path below.
void BitmapData::fillRect(core::Rect area, core::ARGB color) {
  if (!transparent_) color |= 0xFF000000u;
  area = core::intersect(snap(area), rect());
  if (area.empty()) return;
  if (area == rect()) {
    onTarget([&] { r_->clear(color); });
    return;
  }
  if ((color >> 24) == 0xFF) {
    onTarget([&] { r_->fillRect(area, color); });
    return;
  }
  // A see-through colour must replace, not blend: rebuild the bitmap around
  // the area, then fill the cleared area.
  const gfx::RenderTargetPtr copy = r_->createTarget(width(), height());
  const gfx::RenderTargetPtr previous = r_->target();
  r_->setTarget(copy);
  r_->clear(0);
  r_->drawImage(*target_->texture(), rect(), {});
  r_->setTarget(target_);
  r_->clear(0);
  const double W = width(), H = height();
  // Bands above, below, left and right of the area. For 100x80 and an area of 30x40 at (10, 20)
  // they are 100x20, 100x20, 10x40 and 60x40: 6800 pixels, all but the area's 1200.
  const core::Rect around[4] = {{0, 0, W, area.y},
                                {0, area.y + area.h, W, H - area.y - area.h},
                                {0, area.y, area.x, area.h},
                                {area.x + area.w, area.y, W - area.x - area.w, area.h}};
  for (const auto& piece : around) {
    // An empty clip means no clip, so an empty band would draw the whole copy back over the area.
    if (piece.empty()) continue;
    r_->setClip(piece);
    r_->drawImage(*copy->texture(), rect(), {});
  }
  r_->setClip({});
  r_->fillRect(area, color);
  r_->setTarget(previous);
}

BitmapDataPtr BitmapData::copyRect(core::Rect area) const {
  area = core::intersect(snap(area), rect());
  if (!target_ || area.empty()) return nullptr;
  BitmapDataPtr out(new BitmapData(*r_, r_->createTarget(int(area.w), int(area.h)), transparent_));
  out->onTarget([&] {
    r_->clear(0);
    r_->drawImage(*target_->texture(), area, {});
  });
  return out;
}

void BitmapData::draw(const gfx::Texture& source, core::Rect sourceRect, const core::Mat2D& m,
                      const core::ColorTransform& ct, core::Rect clip, bool smoothing) {
  onTarget([&] {
    r_->setClip(clip);
    r_->drawImage(source, sourceRect, m, ct, gfx::Blend::Normal, smoothing);
    r_->setClip({});
  });
}

void BitmapData::draw(const BitmapData& source, const core::Mat2D& m, const core::ColorTransform& ct, core::Rect clip,
                      bool smoothing) {
  if (!source.target_) return;
  // GL leaves reading a texture undefined while it is being drawn into. The copy is another
  // object, so the nested call goes straight to drawing.
  if (&source == this) {  // drawing a bitmap into itself reads a copy
    const BitmapDataPtr copy = copyRect(rect());
    if (copy) draw(*copy, m, ct, clip, smoothing);
    return;
  }
  draw(*source.target_->texture(), source.rect(), m, ct, clip, smoothing);
}

void BitmapData::draw(DisplayObject& source, const core::Mat2D& m, const core::ColorTransform& ct, core::Rect clip) {
  onTarget([&] {
    r_->setClip(clip);
    source.renderAt(*r_, m, ct);
    r_->setTarget(target_);  // filters may have switched targets (and dropped the clip)
  });
}

void BitmapData::scaleAlpha(float factor) {
  // Opaque bitmaps ignore fading, which keeps their alpha full.
  if (!target_ || !transparent_) return;
  r_->scaleAlpha(target_, factor);
}

void BitmapData::applyShader(gfx::ShaderPass& pass) {
  onTarget([&] { r_->applyShader(pass); });
}

// Blends normally, so what dest holds shows through see-through pixels.
void BitmapData::copyTo(const gfx::RenderTargetPtr& dest, core::Rect sourceRect, core::Vec2 destPoint) const {
  if (!target_) return;
  sourceRect = core::intersect(snap(sourceRect), rect());
  if (sourceRect.empty()) return;
  const gfx::RenderTargetPtr previous = r_->target();
  r_->setTarget(dest);
  r_->drawImage(*target_->texture(), sourceRect, core::Mat2D::translation(destPoint.x, destPoint.y));
  r_->setTarget(previous);
}

gfx::Image BitmapData::readPixels() const { return target_ ? r_->readPixels(target_) : gfx::Image{}; }

}  // namespace rt
