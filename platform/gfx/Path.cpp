/*
 * Builds a path as contours of straight-line points, curves and circles being flattened as they
 * are added. open_ tells whether the last contour still takes points: moveTo, lineTo and curveTo
 * extend it, while circle, rect and close end it, so a later lineTo starts a new contour at the
 * last point stored.
 */
#include <algorithm>
#include <cmath>

#include "gfx/Renderer.h"

namespace gfx {

void Path::moveTo(double x, double y) {
  changed();
  // A contour of a lone point draws nothing: a second moveTo replaces it.
  if (open_ && contours_.back().size() == 1) {
    contours_.back().front() = {x, y};
  } else {
    contours_.push_back({{x, y}});
    open_ = true;
  }
}

void Path::lineTo(double x, double y) {
  changed();
  if (!open_) {
    // Drawing on from where the pen is (the last point, or the origin).
    const Vec2 pen = contours_.empty() ? Vec2{} : contours_.back().back();
    contours_.push_back({pen});
    open_ = true;
  }
  contours_.back().push_back({x, y});
}

void Path::curveTo(double cx, double cy, double x, double y, int steps) {
  changed();
  if (!open_) {
    const Vec2 pen = contours_.empty() ? Vec2{} : contours_.back().back();
    contours_.push_back({pen});
    open_ = true;
  }
  // Copied, since the push_backs below may move the points.
  const Vec2 p0 = contours_.back().back();
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    const double t = double(i) / steps, u = 1 - t;
    contours_.back().push_back({u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y});
  }
}

void Path::circle(double cx, double cy, double r, int segments) {
  changed();
  // About one segment per 3 units of circumference: radius 50 gives 105, radius 5 gives 11, raised
  // to 12.
  if (segments <= 0) segments = std::clamp(int(std::ceil(2 * core::kPi * std::abs(r) / 3)), 12, 256);
  open_ = false;
  std::vector<Vec2> c;
  c.reserve(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    // The modulo makes the last point equal the first exactly, which the stroke code's closed test
    // relies on.
    const double t = 2 * core::kPi * (i % segments) / segments;
    c.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  contours_.push_back(std::move(c));
}

void Path::rect(double x, double y, double w, double h) {
  changed();
  open_ = false;
  contours_.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
}

void Path::close() {
  if (!open_) return;
  changed();
  auto& c = contours_.back();
  if (c.size() > 1 && !(c.front() == c.back())) c.push_back(c.front());
  open_ = false;
}

}  // namespace gfx
