#include "gfx/CpuCanvas.h"

#include <algorithm>
#include <cmath>

#include "gfx/PathGeometry.h"

namespace gfx {

namespace {

double cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// A point exactly on an edge belongs to the triangle on one side of it only,
// as in a GPU's fill rule, so fans sharing an edge never both take a centre.
bool ownsEdge(Vec2 a, Vec2 b) { return a.y == b.y ? b.x > a.x : b.y < a.y; }

bool inside(double w, Vec2 a, Vec2 b) { return w > 0 || (w == 0 && ownsEdge(a, b)); }

// Rasterisers place vertices on a grid of 1/256 pixel (llvmpipe's too): a
// centre a hair off an edge falls on the same side as there.
Vec2 snapped(Vec2 p) { return {std::round(p.x * 256) / 256, std::round(p.y * 256) / 256}; }

}  // namespace

CpuCanvas::CpuCanvas(int w, int h) : w_(std::max(0, w)), h_(std::max(0, h)), rgba_(std::size_t(w_) * h_ * 4, 0.f) {}

void CpuCanvas::fillPath(const Path& path, ARGB color, const Mat2D& m, bool evenOdd) {
  fill(fillFans(path, m), fillEdges(path, m), evenOdd ? Rule::EvenOdd : Rule::NonZero, color);
}

void CpuCanvas::strokePath(const Path& path, double width, ARGB color, const Mat2D& m) {
  fill(strokeTriangles(path, width, m), strokeEdges(path, width, m), Rule::Union, color);
}

void CpuCanvas::fill(const std::vector<Vec2>& tris, const std::vector<Vec2>& edges, Rule rule, ARGB color) {
  if (tris.empty() || w_ == 0 || h_ == 0) return;
  // Coverage of pixel centres, as the stencil pass leaves it.
  std::vector<int> count(std::size_t(w_) * h_, 0);
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 a = snapped(tris[i]), b = snapped(tris[i + 1]), c = snapped(tris[i + 2]);
    const double area = cross(a, b, c);
    if (area == 0) continue;
    const int facing = area > 0 ? 1 : -1;
    if (area < 0) std::swap(b, c);  // walk every triangle the same way round
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}) - 0.5)));
    const int x1 = std::min(w_ - 1, int(std::ceil(std::max({a.x, b.x, c.x}) - 0.5)));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}) - 0.5)));
    const int y1 = std::min(h_ - 1, int(std::ceil(std::max({a.y, b.y, c.y}) - 0.5)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p{x + 0.5, y + 0.5};
        if (!inside(cross(a, b, p), a, b) || !inside(cross(b, c, p), b, c) || !inside(cross(c, a, p), c, a)) continue;
        int& n = count[std::size_t(y) * w_ + x];
        switch (rule) {
          case Rule::EvenOdd: n ^= 1; break;
          case Rule::NonZero: n += facing; break;
          case Rule::Union: n = 1; break;
        }
      }
    }
  }
  // Straight colour to premultiplied, in 0..1 as the fill's shaders take it.
  const float a = float((color >> 24) & 0xFF) / 255.f;
  const float src[4] = {float((color >> 16) & 0xFF) / 255.f * a, float((color >> 8) & 0xFF) / 255.f * a,
                        float(color & 0xFF) / 255.f * a, a};
  std::vector<float> cover(count.size(), 0.f);
  for (std::size_t i = 0; i < count.size(); ++i) cover[i] = count[i] != 0 ? 1.f : 0.f;
  // The fringe: a pixel outside takes 0.5 less its distance (in pixels) from
  // the first edge whose band of a pixel either side reaches its centre.
  std::vector<bool> taken(count.size(), false);
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
    const Vec2 s = edges[i], e = edges[i + 1], d = e - s;
    const double len = d.length();
    if (len == 0) continue;
    const Vec2 dir = d * (1 / len), n{-dir.y, dir.x};
    const int x0 = std::max(0, int(std::floor(std::min(s.x, e.x) - 2))),
              x1 = std::min(w_ - 1, int(std::ceil(std::max(s.x, e.x) + 2)));
    const int y0 = std::max(0, int(std::floor(std::min(s.y, e.y) - 2))),
              y1 = std::min(h_ - 1, int(std::ceil(std::max(s.y, e.y) + 2)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const std::size_t k = std::size_t(y) * w_ + x;
        if (count[k] != 0 || taken[k]) continue;
        const Vec2 p = Vec2{x + 0.5, y + 0.5} - s;
        const double along = p.x * dir.x + p.y * dir.y, across = p.x * n.x + p.y * n.y;
        if (along < -0.5 || along > len + 0.5 || std::abs(across) > 1) continue;
        const float coverage = std::clamp(0.5f - float(std::abs(across)), 0.f, 1.f);
        if (coverage <= 0) continue;  // the shader discards it: a later edge may still take the pixel
        cover[k] = coverage;
        taken[k] = true;
      }
    }
  }
  // Blended over what is there (one, one minus source alpha) and rounded to 8 bits.
  for (std::size_t k = 0; k < cover.size(); ++k) {
    if (cover[k] <= 0) continue;
    float* px = &rgba_[k * 4];
    const float sa = src[3] * cover[k];
    for (int c = 0; c < 4; ++c) px[c] = std::round(src[c] * cover[k] * 255.f + px[c] * (1 - sa));
  }
}

Image CpuCanvas::image() const {
  Image out;
  out.width = w_;
  out.height = h_;
  out.rgba.resize(rgba_.size());
  for (std::size_t k = 0; k < rgba_.size(); k += 4) {
    const float a = rgba_[k + 3];
    for (int c = 0; c < 3; ++c)
      out.rgba[k + c] = a > 0 ? std::uint8_t(std::clamp(std::lround(rgba_[k + c] * 255.f / a), 0L, 255L)) : 0;
    out.rgba[k + 3] = std::uint8_t(std::clamp(std::lround(a), 0L, 255L));
  }
  return out;
}

}  // namespace gfx
