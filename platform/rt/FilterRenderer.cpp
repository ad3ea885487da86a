/*
 * Draws filtered objects through offscreen targets: the content goes into one target, the filters
 * run over it in order, and the result is drawn back where the object belongs. Blur works in
 * place, while glow and drop shadow share one path that ends in another target. The settings and
 * the drawing are digested into a key; when it equals the key of the last finished run, the kept
 * result is drawn again without filter work. Shaders and targets belong to one renderer and are
 * dropped when another comes in.
 */
#include "rt/FilterRenderer.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Paths.h"
#include "gfx/Digest.h"

namespace rt {

namespace {
// Caps the passes in blurReach and in blur alike; the two must agree, or the margins would not fit
// the blur drawn.
constexpr int kMaxQuality = 3;
constexpr int kMaxSide = 4096;

// Units the blur spreads to each side: size 10 at quality 2 gives 5 * 2 + 1 = 11. A size up to 1
// gives 0, as blur skips that direction.
double blurReach(double size, int quality) {
  if (size <= 1) return 0;
  return std::ceil(size / 2) * std::clamp(quality, 1, kMaxQuality) + 1;
}

core::Vec2 shadowOffset(const DropShadowFilter& f) {
  const double a = core::degToRad(f.angle);
  return {f.distance * std::cos(a), f.distance * std::sin(a)};
}

void addFilters(gfx::Digest& d, const std::vector<Filter>& filters) {
  for (const auto& f : filters) {
    // The kind goes in first, so different filters with equal numbers differ. Any field that
    // changes the picture must be added here, or a stale result would be reused.
    d.add(f.index());
    if (auto* b = std::get_if<BlurFilter>(&f)) {
      for (double v : {b->blurX, b->blurY}) d.add(v);
      d.add(b->quality);
    } else if (auto* g = std::get_if<GlowFilter>(&f)) {
      for (double v : {g->alpha, g->blurX, g->blurY, g->strength}) d.add(v);
      d.add(g->color), d.add(g->quality);
    } else if (auto* s = std::get_if<DropShadowFilter>(&f)) {
      for (double v : {s->distance, s->angle, s->alpha, s->blurX, s->blurY, s->strength}) d.add(v);
      d.add(s->color), d.add(s->quality);
    }
  }
}
}  // namespace

FilterMargins filterMargins(const std::vector<Filter>& filters) {
  // Filters apply one after another, so their reaches add up.
  FilterMargins m;
  for (const auto& f : filters) {
    double bx = 0, by = 0;
    core::Vec2 off;
    if (auto* b = std::get_if<BlurFilter>(&f)) {
      bx = blurReach(b->blurX, b->quality), by = blurReach(b->blurY, b->quality);
    } else if (auto* g = std::get_if<GlowFilter>(&f)) {
      bx = blurReach(g->blurX, g->quality), by = blurReach(g->blurY, g->quality);
    } else if (auto* s = std::get_if<DropShadowFilter>(&f)) {
      bx = blurReach(s->blurX, s->quality), by = blurReach(s->blurY, s->quality);
      off = shadowOffset(*s);
    }
    // The offset widens only the side it points to: a reach of 6 with an offset of (3, -2) adds 6
    // left, 9 right, 8 top and 6 bottom.
    m.left += bx + std::max(0.0, -off.x);
    m.right += bx + std::max(0.0, off.x);
    m.top += by + std::max(0.0, -off.y);
    m.bottom += by + std::max(0.0, off.y);
  }
  return m;
}

bool FilterRenderer::loadShaders(gfx::Renderer& r) {
  if (owner_ != &r) {
    owner_ = &r;
    blur_.reset();
    strength_.reset();
    for (auto& s : slots_) s.reset();
    releasedUnits_ = {};
    reuses_ = 0;
    lastKey_ = 0;
    shadersFailed_ = false;
  }
  if (blur_ && strength_) return true;
  // A failure is remembered until the renderer changes, so the files are not tried and traced
  // again on each draw.
  if (shadersFailed_) return false;
  blur_ = r.loadShader(core::assetPath("shaders/blur.frag").string());
  strength_ = r.loadShader(core::assetPath("shaders/filterstrength.frag").string());
  if (!blur_ || !strength_) {
    core::trace("rt: filter shaders missing; objects with filters are drawn unfiltered");
    shadersFailed_ = true;
    return false;
  }
  return true;
}

const gfx::RenderTargetPtr& FilterRenderer::slot(gfx::Renderer& r, size_t i, int w, int h, double scale) {
  // Targets only grow, in steps of 32 units, so an object sliding or tweening
  // its size does not make new ones every frame; the work uses the top-left w x h.
  auto& s = slots_[i];
  // Sizes are asked for in units but targets count pixels: 128 pixels at scale 2 are 64 units.
  const auto unitsOf = [](const gfx::RenderTarget& t, int pixels) { return int(pixels / t.scale()); };
  // A slot let go comes back at its size, so its work is as it was.
  const int haveW = s ? unitsOf(*s, s->width()) : releasedUnits_[i][0];
  const int haveH = s ? unitsOf(*s, s->height()) : releasedUnits_[i][1];
  // Compared with the scale asked for: a large target may get less.
  if (!s || slotScales_[i] != scale || haveW < w || haveH < h) {
    auto roundUp = [](int v) { return (v + 31) / 32 * 32; };
    const bool same = slotScales_[i] == scale;
    // At an unchanged scale neither side shrinks when the other has to grow; a new scale starts
    // from the size asked for. 33 units round up to 64, 32 stay 32.
    const int nw = std::min(kMaxSide, roundUp(std::max(w, same ? haveW : 0)));
    const int nh = std::min(kMaxSide, roundUp(std::max(h, same ? haveH : 0)));
    s.reset();
    s = scale == 1 ? r.createTarget(nw, nh) : r.createScaledTarget(nw, nh, scale);
    slotScales_[i] = scale;
    releasedUnits_[i] = {0, 0};
  }
  return s;
}

void FilterRenderer::drawSlot(gfx::Renderer& r, const gfx::RenderTarget& from, int w, int h, const core::Mat2D& at,
                              const core::ColorTransform& ct) {
  // Texels are rounded up so a part-covered last pixel is not lost: 33 units at scale 1.5 take 50
  // texels, drawn back at 1 / 1.5.
  const double k = from.scale();
  const core::Rect texels{0, 0, std::min(double(from.width()), std::ceil(w * k)),
                          std::min(double(from.height()), std::ceil(h * k))};
  r.drawImage(*from.texture(), texels, k == 1 ? at : at * core::Mat2D::scaling(1 / k, 1 / k), ct);
}

// Works on the current target, so the caller sets it first. Each pass blurs across and then down,
// and a quality below 1 still makes one pass.
void FilterRenderer::blur(gfx::Renderer& r, double blurX, double blurY, int quality) {
  if (!blur_) return;
  const int passes = std::clamp(quality, 1, kMaxQuality);
  for (int i = 0; i < passes; ++i) {
    if (blurX > 1) {
      blur_->setVec2("direction", 1, 0);
      blur_->setFloat("size", float(blurX));
      r.applyShader(*blur_);
    }
    if (blurY > 1) {
      blur_->setVec2("direction", 0, 1);
      blur_->setFloat("size", float(blurY));
      r.applyShader(*blur_);
    }
  }
}

void FilterRenderer::applyShadow(gfx::Renderer& r, size_t& current, int w, int h, core::Vec2 offset, core::RGB color,
                                 double alpha, double blurX, double blurY, double strength, int quality) {
  // Source, mask and output must be three different slots, since the source is read again after
  // the mask is done.
  const size_t maskIdx = (current + 1) % slots_.size(), outIdx = (current + 2) % slots_.size();
  const auto src = slots_[current];
  const auto& mask = slot(r, maskIdx, w, h, scale_);
  const auto& out = slot(r, outIdx, w, h, scale_);
  // Leaves current as it was, so the filter is skipped and the next one goes on with the picture
  // so far.
  if (!src || !mask || !out) return;

  // The object's coverage in the glow colour, moved, blurred, then strengthened.
  r.setTarget(mask);
  r.clear(0);
  drawSlot(r, *src, w, h, core::Mat2D::translation(offset.x, offset.y), core::ColorTransform::tint(color));
  blur(r, blurX, blurY, quality);
  strength_->setFloat("strength", float(strength));
  strength_->setFloat("alpha", float(std::clamp(alpha, 0.0, 1.0)));
  r.applyShader(*strength_);

  // Under the object itself.
  r.setTarget(out);
  r.clear(0);
  drawSlot(r, *mask, w, h, {});
  drawSlot(r, *src, w, h, {});
  // The next filter takes object and shadow together as its source.
  current = outIdx;
}

void FilterRenderer::releaseWork() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (i == lastResult_ || !slots_[i]) continue;
    const gfx::RenderTarget& t = *slots_[i];
    // The size is noted in units before the slot goes, so that slot() can make it as large again
    // at the same scale.
    releasedUnits_[i] = {int(t.width() / t.scale()), int(t.height() / t.scale())};
    slots_[i].reset();
  }
}

void FilterRenderer::render(gfx::Renderer& r, const std::vector<Filter>& filters, core::Rect bounds,
                            const DrawContent& draw) {
  const gfx::RenderTargetPtr previous = r.target();
  const core::Rect clip = r.clip();
  if (!loadShaders(r)) {
    draw({});
    return;
  }
  const FilterMargins m = filterMargins(filters);
  // Only what can land on the current target matters.
  const core::Vec2 size =
      previous ? core::Vec2{previous->width() / previous->scale(), previous->height() / previous->scale()}
               : r.windowSize();
  double x0 = std::floor(bounds.x - m.left), y0 = std::floor(bounds.y - m.top);
  double x1 = std::ceil(bounds.x + bounds.w + m.right), y1 = std::ceil(bounds.y + bounds.h + m.bottom);
  // Content beyond an edge still matters as far as it can spread back in: with a right margin of
  // 9, what lies up to 9 units left of the target may show on it.
  x0 = std::max(x0, -m.right), y0 = std::max(y0, -m.bottom);
  x1 = std::min(x1, size.x + m.left), y1 = std::min(y1, size.y + m.top);
  const int w = std::min(int(x1 - x0), kMaxSide), h = std::min(int(y1 - y0), kMaxSide);
  if (w <= 0 || h <= 0) return;

  const double scale = previous ? previous->scale() : r.windowScale();
  gfx::Digest settings;
  addFilters(settings, filters);
  settings.add(w), settings.add(h), settings.add(scale);  // where it lies is in the drawing's digest
  const core::Mat2D toTarget = core::Mat2D::translation(-x0, -y0);
  if (r.digesting()) {
    // An enclosing object is asking whether its drawing changed: say what this one would draw.
    r.addToDigest(settings.value());
    draw({});
    return;
  }
  // Stays 0 when no digest can be had; such a result is drawn but not reused.
  std::uint64_t key = 0;
  if (r.beginDigest()) {
    draw(toTarget);  // placed on the target, so moving by whole units keeps the result
    if (const std::uint64_t drawing = r.endDigest()) {
      settings.add(drawing);
      key = settings.value();
    }
  }
  if (key && key == lastKey_ && slots_[lastResult_]) {
    drawSlot(r, *slots_[lastResult_], w, h, core::Mat2D::translation(x0, y0));
    // Tested for equality, so the work targets are let go once in a run of reuses; the next real
    // drawing starts the count again.
    if (++reuses_ == kReusesBeforeRelease) releaseWork();
    return;
  }
  // Cleared before the slots are overwritten, so an early return cannot leave the old key beside a
  // changed picture.
  lastKey_ = 0;
  reuses_ = 0;

  size_t current = 0;
  scale_ = scale;
  const auto& content = slot(r, current, w, h, scale_);
  if (!content) {
    draw({});
    return;
  }
  r.setTarget(content);
  r.clear(0);
  draw(toTarget);

  for (const auto& f : filters) {
    if (auto* b = std::get_if<BlurFilter>(&f)) {
      r.setTarget(slots_[current]);
      blur(r, b->blurX, b->blurY, b->quality);
    } else if (auto* g = std::get_if<GlowFilter>(&f)) {
      applyShadow(r, current, w, h, {}, g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality);
    } else if (auto* s = std::get_if<DropShadowFilter>(&f)) {
      applyShadow(r, current, w, h, shadowOffset(*s), s->color, s->alpha, s->blurX, s->blurY, s->strength, s->quality);
    }
  }

  r.setTarget(previous);
  r.setClip(clip);  // choosing the target dropped it
  drawSlot(r, *slots_[current], w, h, core::Mat2D::translation(x0, y0));
  // Stored only after the whole chain is drawn, together with the slot that holds its result.
  lastKey_ = key;
  lastResult_ = current;
}

}  // namespace rt
