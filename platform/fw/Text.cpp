/*
 * Draws text by building a style from the public fields, having the text renderer lay it out into
 * a texture, and drawing that texture. The text and its shadow differ in colour, so each keeps its
 * own cached layout. The renderer is held by plain pointer and must outlive the text.
 */
#include "fw/Text.h"

#include <algorithm>

namespace fw {

Text::Text(gfx::TextRenderer& renderer, double px, double py, double boxWidth, std::string t)
    : x(px), y(py), width(boxWidth), text(std::move(t)), renderer_(&renderer) {}

Text& Text::setFormat(const std::string& f, double s, core::ARGB c, gfx::Align a, core::ARGB sh) {
  font = f;
  size = s;
  color = c;
  alignment = a;
  shadow = sh;
  return *this;
}

gfx::TextStyle Text::style() const {
  gfx::TextStyle s;
  s.font = font;
  s.size = std::max(size, 1.0);  // tweens may overshoot below zero
  s.color = color & 0xFFFFFFu;
  s.align = alignment;
  s.boxWidth = width;
  s.wrap = width > 0;
  s.smooth = antialiasing;
  return s;
}

core::Vec2 Text::measure() { return text.empty() ? core::Vec2{} : renderer_->measure(text, style()); }

const gfx::TextLayout& Text::layoutFor(Made& made, const gfx::TextStyle& s) {
  const std::uint64_t generation = renderer_->generation();
  // The fields can be changed directly, so staleness is found by comparing them here. A new
  // renderer generation also forces a fresh layout, and one without a texture is requested again
  // on each call.
  if (!made.layout.texture || made.text != text || !(made.style == s) || made.generation != generation) {
    made.layout = renderer_->layout(text, s);
    made.text = text;
    made.style = s;
    made.generation = generation;
  }
  return made.layout;
}

void Text::draw(gfx::Renderer& r) {
  const double a = std::clamp(alpha, 0.0, 1.0);
  if (text.empty() || a <= 0) return;
  const auto drawLayout = [&](const gfx::TextLayout& l, double dx, double dy, float opacity) {
    if (!l.texture || l.width <= 0 || l.height <= 0) return;
    const core::Rect src{0, 0, double(l.texture->width()), double(l.texture->height())};
    // The texture may be drawn at a nearby size; stretch it to the laid-out size.
    const core::Mat2D m =
        core::Mat2D::translation(x + dx, y + dy) * core::Mat2D::scaling(l.width / src.w, l.height / src.h);
    core::ColorTransform ct;
    ct.aMul = opacity;
    r.drawImage(*l.texture, src, m, ct, gfx::Blend::Normal, true);
  };
  // Drawn first so that it lies beneath the text; shadow alpha 0x80 with text alpha 0.5 gives
  // about 0.25 opacity.
  if ((shadow >> 24) != 0) {
    gfx::TextStyle s = style();
    s.color = shadow & 0xFFFFFFu;
    drawLayout(layoutFor(shadow_, s), kShadowOffset, kShadowOffset, float(a * ((shadow >> 24) / 255.0)));
  }
  drawLayout(layoutFor(main_, style()), 0, 0, float(a));
}

}  // namespace fw
