/*
 * Flattens contours into vertex lists, for fills straight from the points and for strokes by way
 * of segmentsOf, which gives each segment its sideways offset. Stroke offsets and joins are worked
 * out in path units, and the matrix is applied to the finished corners. The triangle and edge
 * versions of a stroke share the same segments and the same closed test, so a change to one needs
 * its match in the other.
 */
#include "gfx/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace gfx {

Triangles fillFans(const Path& path, const Mat2D& m) {
  Triangles out;
  for (const auto& c : path.contours()) {
    if (c.size() < 3) continue;
    const Vec2 o = m.apply(c[0]);
    // A rect's five points give three triangles; the last has no area, as its end point repeats
    // the first.
    for (std::size_t i = 1; i + 1 < c.size(); ++i) {
      out.push_back(o);
      out.push_back(m.apply(c[i]));
      out.push_back(m.apply(c[i + 1]));
    }
  }
  return out;
}

Triangles fillEdges(const Path& path, const Mat2D& m) {
  Triangles out;
  for (const auto& c : path.contours()) {
    if (c.size() < 3) continue;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const Vec2 a = c[i], b = c[(i + 1) % c.size()];
      // Where the contour already repeats its first point, the wrapped edge has no length and is
      // dropped.
      if (a == b) continue;
      out.push_back(m.apply(a));
      out.push_back(m.apply(b));
    }
  }
  return out;
}

namespace {
struct Segment {
  Vec2 a, b, n;  // n: half-width normal
};

std::vector<Segment> segmentsOf(const std::vector<Vec2>& c, double half) {
  std::vector<Segment> segs;
  for (std::size_t i = 0; i + 1 < c.size(); ++i) {
    const Vec2 d = c[i + 1] - c[i];
    const double len = d.length();
    // Repeated points have no direction and would divide by zero. Dropping them leaves the
    // neighbours adjacent, so joins still meet at a shared point.
    if (len == 0) continue;
    // From (0,0) to (10,0) with half 2, n is (0,2).
    segs.push_back({c[i], c[i + 1], Vec2{-d.y / len, d.x / len} * half});
  }
  return segs;
}

// Corners must run round the quad in order, since the two triangles share the p0-p2 diagonal.
void pushQuad(Triangles& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) { out.insert(out.end(), {p0, p1, p2, p0, p2, p3}); }

void pushBevel(Triangles& out, const Segment& in, const Segment& next) {
  // Both sides: the outer one closes the gap, the inner one lies under the quads.
  out.insert(out.end(), {in.b, in.b + in.n, next.a + next.n});
  out.insert(out.end(), {in.b, in.b - in.n, next.a - next.n});
}
}  // namespace

Triangles strokeTriangles(const Path& path, double width, const Mat2D& m) {
  Triangles out;
  if (width <= 0) return out;
  const double half = width / 2;
  for (const auto& c : path.contours()) {
    const std::vector<Segment> segs = segmentsOf(c, half);
    for (std::size_t i = 0; i < segs.size(); ++i) {
      const Segment& s = segs[i];
      pushQuad(out, m.apply(s.a + s.n), m.apply(s.b + s.n), m.apply(s.b - s.n), m.apply(s.a - s.n));
    }
    const bool closed = c.size() > 2 && c.front() == c.back();
    // Four segments make four joins when closed, three when open. The empty test keeps the
    // unsigned subtraction from wrapping.
    const std::size_t joins = closed ? segs.size() : (segs.empty() ? 0 : segs.size() - 1);
    for (std::size_t i = 0; i < joins; ++i) {
      Triangles local;
      pushBevel(local, segs[i], segs[(i + 1) % segs.size()]);
      for (const Vec2& p : local) out.push_back(m.apply(p));
    }
  }
  return out;
}

Triangles strokeEdges(const Path& path, double width, const Mat2D& m) {
  Triangles out;
  if (width <= 0) return out;
  auto edge = [&](Vec2 a, Vec2 b) {
    out.push_back(m.apply(a));
    out.push_back(m.apply(b));
  };
  for (const auto& c : path.contours()) {
    const std::vector<Segment> segs = segmentsOf(c, width / 2);
    // Also guards the subtraction and the front() and back() calls below.
    if (segs.empty()) continue;
    for (const Segment& s : segs) {
      edge(s.a + s.n, s.b + s.n);
      edge(s.a - s.n, s.b - s.n);
    }
    const bool closed = c.size() > 2 && c.front() == c.back();
    const std::size_t joins = closed ? segs.size() : segs.size() - 1;
    for (std::size_t i = 0; i < joins; ++i) {
      const Segment& in = segs[i];
      const Segment& next = segs[(i + 1) % segs.size()];
      edge(in.b + in.n, next.a + next.n);
      edge(in.b - in.n, next.a - next.n);
    }
    // Caps are flat and end at the end points: (0,0) to (10,0) at width 4 starts with the edge
    // (0,2) to (0,-2).
    if (!closed) {
      edge(segs.front().a + segs.front().n, segs.front().a - segs.front().n);
      edge(segs.back().b + segs.back().n, segs.back().b - segs.back().n);
    }
  }
  return out;
}

Rect bounds(const Triangles& tris) {
  if (tris.empty()) return {};
  double x0 = tris[0].x, y0 = tris[0].y, x1 = x0, y1 = y0;
  for (const Vec2& p : tris) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gfx
