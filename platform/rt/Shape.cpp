/*
 * Keeps a list of painted paths and derives bounds, pointer hits and drawing from it. Hits and
 * drawing share one test, a non-zero alpha byte and for strokes a positive width, so an item
 * without paint does neither. The stored colours decide this: the colour transform is applied only
 * while drawing, so a shape faded out by its transform still takes hits.
 */
#include "rt/Shape.h"

#include <algorithm>
#include <cmath>

namespace rt {

core::ARGB transformColor(core::ARGB c, const core::ColorTransform& ct) {
  // Clamped before the shifts, or a channel would spill into its neighbour: 200 * 1.5 = 300
  // becomes 255.
  auto ch = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
  const double a = double((c >> 24) & 0xFF), r = double((c >> 16) & 0xFF), g = double((c >> 8) & 0xFF),
               b = double(c & 0xFF);
  return ch(a * ct.aMul + ct.aOff) << 24 | ch(r * ct.rMul + ct.rOff) << 16 | ch(g * ct.gMul + ct.gOff) << 8 |
         ch(b * ct.bMul + ct.bOff);
}

bool pathContains(const gfx::Path& path, core::Vec2 p, bool evenOdd) {
  int winding = 0, crossings = 0;
  for (const auto& contour : path.contours()) {
    const size_t n = contour.size();
    for (size_t i = 0; i < n; ++i) {
      const core::Vec2 a = contour[i], b = contour[(i + 1) % n];  // contours close themselves
      // An end exactly at p.y counts on one side only, so a vertex shared by two edges is not
      // counted twice. Horizontal edges fail the test, which keeps the division below from
      // dividing by zero.
      if ((a.y <= p.y) != (b.y <= p.y)) {
        const double t = (p.y - a.y) / (b.y - a.y);
        // Counts edges to the right of p. For a square from 0,0 to 10,10 and p at 5,5 only the
        // edge at x = 10 counts: one crossing, inside.
        if (p.x < a.x + t * (b.x - a.x)) {
          ++crossings;
          winding += b.y > a.y ? 1 : -1;
        }
      }
    }
  }
  // Two nested contours running the same way give 2 crossings and a winding of 2 or -2: a hole by
  // even-odd, filled by non-zero.
  return evenOdd ? (crossings % 2) == 1 : winding != 0;
}

namespace {
double segmentDistance(core::Vec2 p, core::Vec2 a, core::Vec2 b) {
  const core::Vec2 ab = b - a, ap = p - a;
  const double len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping t measures to the nearer end when p lies beyond the segment; a zero-length segment is
  // measured as a point.
  const double t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0, 1.0) : 0.0;
  return (p - (a + ab * t)).length();
}
}  // namespace

void Shape::fill(gfx::Path path, core::ARGB color, bool evenOdd) {
  ShapeItem item;
  item.path = std::move(path);
  item.fill = color;
  item.evenOdd = evenOdd;
  items.push_back(std::move(item));
}

void Shape::stroke(gfx::Path path, double width, core::ARGB color) {
  ShapeItem item;
  item.path = std::move(path);
  item.strokeWidth = width;
  item.stroke = color;
  items.push_back(std::move(item));
}

core::Rect Shape::localBounds() const {
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const auto& item : items) {
    // A stroke reaches half its width to either side of the path; a fill-only item has no width
    // and so no padding. Transparent items count towards the bounds too.
    const double pad = item.strokeWidth / 2;
    for (const auto& contour : item.path.contours()) {
      for (const auto& p : contour) {
        if (!any) {
          x0 = p.x - pad, y0 = p.y - pad, x1 = p.x + pad, y1 = p.y + pad;
          any = true;
        }
        x0 = std::min(x0, p.x - pad), y0 = std::min(y0, p.y - pad);
        x1 = std::max(x1, p.x + pad), y1 = std::max(y1, p.y + pad);
      }
    }
  }
  return any ? core::Rect{x0, y0, x1 - x0, y1 - y0} : core::Rect{};
}

bool Shape::hitTestLocal(core::Vec2 p) const {
  for (const auto& item : items) {
    if ((item.fill >> 24) != 0 && pathContains(item.path, p, item.evenOdd)) return true;
    if (item.strokeWidth > 0 && (item.stroke >> 24) != 0) {
      for (const auto& c : item.path.contours())
        for (size_t i = 0; i + 1 < c.size(); ++i)
          if (segmentDistance(p, c[i], c[i + 1]) <= item.strokeWidth / 2) return true;
    }
  }
  return false;
}

void Shape::draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {
  for (const auto& item : items) {
    if ((item.fill >> 24) != 0) r.fillPath(item.path, transformColor(item.fill, ct), m, item.evenOdd);
    if (item.strokeWidth > 0 && (item.stroke >> 24) != 0)
      r.strokePath(item.path, item.strokeWidth, transformColor(item.stroke, ct), m);
  }
}

}  // namespace rt
