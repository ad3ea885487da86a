#include "gfx/CoveredArea.h"

#include <cmath>

namespace gfx {

namespace {

// Up to 4 points, clipped by 4 edges: each edge adds at most one point.
constexpr int kMaxPoints = 8;

struct Polygon {
  Vec2 p[kMaxPoints];
  int n = 0;
};

// Keeps the part of `in` where side(point) >= 0; cut(a, b) is where a-b crosses the edge.
template <class Side, class Cut>
Polygon clip(const Polygon& in, Side side, Cut cut) {
  Polygon out;
  for (int i = 0; i < in.n; ++i) {
    const Vec2 a = in.p[i], b = in.p[(i + 1) % in.n];
    const double sa = side(a), sb = side(b);
    if (sa >= 0 && out.n < kMaxPoints) out.p[out.n++] = a;
    if ((sa < 0) != (sb < 0) && out.n < kMaxPoints) out.p[out.n++] = cut(a, b, sa / (sa - sb));
  }
  return out;
}

Vec2 lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

double coveredArea(const Vec2* points, int n, const Rect& box) {
  if (n < 3 || n > 4 || box.w <= 0 || box.h <= 0) return 0;
  Polygon poly;
  for (int i = 0; i < n; ++i) poly.p[poly.n++] = points[i];
  const auto cut = [](Vec2 a, Vec2 b, double t) { return lerp(a, b, t); };
  const double x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
  poly = clip(
      poly, [&](Vec2 q) { return q.x - x0; }, cut);
  poly = clip(
      poly, [&](Vec2 q) { return x1 - q.x; }, cut);
  poly = clip(
      poly, [&](Vec2 q) { return q.y - y0; }, cut);
  poly = clip(
      poly, [&](Vec2 q) { return y1 - q.y; }, cut);
  double twice = 0;
  for (int i = 0; i < poly.n; ++i) {
    const Vec2 a = poly.p[i], b = poly.p[(i + 1) % poly.n];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

}  // namespace gfx
