/*
 * Builds the outlines, text formats, labels, shadow settings, layout scale and score text that the
 * views draw with. The functions keep no state and can be called in any order; makeLabel takes a
 * finished style, such as one from textStyle.
 */
#include "serviceview/Style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace serviceview {

gfx::Path roundedRect(double x, double y, double w, double h, double radius) {
  // A 100 by 20 box asked for radius 30 gets 10, so opposite corners meet without crossing.
  const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
  gfx::Path p;
  if (r <= 0) {
    p.rect(x, y, w, h);
    return p;
  }
  p.moveTo(x + r, y);
  p.lineTo(x + w - r, y);
  // The control point is the square corner itself, which keeps the curve tangent to both sides.
  p.curveTo(x + w, y, x + w, y + r);
  p.lineTo(x + w, y + h - r);
  p.curveTo(x + w, y + h, x + w - r, y + h);
  p.lineTo(x + r, y + h);
  p.curveTo(x, y + h, x, y + h - r);
  p.lineTo(x, y + r);
  p.curveTo(x, y, x + r, y);
  p.close();
  return p;
}

gfx::TextStyle textStyle(double size, core::RGB color, gfx::Align align, double boxWidth) {
  gfx::TextStyle style;
  style.font = kFont;
  style.size = size;
  style.color = color;
  style.align = align;
  style.boxWidth = boxWidth;
  style.smooth = false;
  return style;
}

std::shared_ptr<rt::TextField> makeLabel(gfx::TextRenderer& text, const std::string& content,
                                         const gfx::TextStyle& style) {
  auto label = std::make_shared<rt::TextField>(text);
  label->setDefaultFormat(style);
  label->setText(content);
  label->smoothing = false;
  return label;
}

rt::DropShadowFilter panelShadow() {
  rt::DropShadowFilter shadow;
  shadow.distance = 6;
  shadow.angle = 90;
  shadow.alpha = 0.45;
  shadow.blurX = shadow.blurY = 18;
  shadow.quality = 2;
  return shadow;
}

double contentScale(double stageW, double stageH, double designW, double designH) {
  if (designW <= 0 || designH <= 0) return 1;
  // A 1280 by 720 stage with a 500 by 300 design gives min(2.56, 2.4), floored to 2.
  return std::max(1.0, std::floor(std::min(stageW / designW, stageH / designH)));
}

std::string formatScore(double score) {
  char buffer[64];
  if (std::isfinite(score) && score == std::round(score) && std::fabs(score) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", score);
  } else {
    // 12.5 prints as 12.50 and ends as 12.5; 0.001 prints as 0.00 and ends as 0, its point dropped
    // last.
    std::snprintf(buffer, sizeof buffer, "%.2f", score);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  return buffer;
}

}  // namespace serviceview
