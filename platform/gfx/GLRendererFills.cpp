// Vector fills and strokes through the stencil buffer.
#include <cmath>

#include "gfx/GL.h"
#include "gfx/GLHelpers.h"
#include "gfx/GLRenderer.h"

namespace gfx {

namespace {
bool sameTransform(const Mat2D& a, const Mat2D& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
}  // namespace

Path::TessellationPtr GLRenderer::tessellated(const Path& path, const Mat2D& m, double width, bool stroke) {
  // Triangles are in target units, so they hold for one transform only.
  Path::TessellationPtr& cache = stroke ? path.strokeCache() : path.fillCache();
  if (cache && sameTransform(cache->transform, m) && cache->width == width) return cache;
  ++stats_.tessellations;
  auto t = std::make_shared<Path::Tessellation>();
  t->transform = m;
  t->width = width;
  t->triangles = stroke ? strokeTriangles(path, width, m) : fillFans(path, m);
  t->edges = stroke ? strokeEdges(path, width, m) : fillEdges(path, m);
  cache = std::move(t);
  return cache;
}

void GLRenderer::fillStencilled(const Triangles& tris, const Triangles& edges, StencilRule rule, ARGB color,
                                Blend blend) {
  if (tris.empty()) return;
  flush();
  ensureStencil();
  float mul[4];
  colorOf(color, mul);
  auto vertex = [&](Vec2 p, float dist) {
    return Vertex{float(p.x), float(p.y), dist, 0.5f, {mul[0], mul[1], mul[2], mul[3]}, {0, 0, 0, 0}, 0};
  };
  std::vector<Vertex> verts;
  verts.reserve(tris.size());
  for (const Vec2& p : tris) verts.push_back(vertex(p, 0.5f));
  const Slot white{white_->id(), false};

  // 1. Coverage of pixel centres into the stencil only.
  gl_.stencilTest(true);
  gl_(glStencilMask, 0xFF);
  gl_(glColorMask, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  switch (rule) {
    case StencilRule::EvenOdd:
      gl_(glStencilFunc, GL_ALWAYS, 0, 0xFF);
      gl_(glStencilOp, GL_KEEP, GL_KEEP, GL_INVERT);
      break;
    case StencilRule::NonZero:
      gl_(glStencilFunc, GL_ALWAYS, 0, 0xFF);
      gl_(glStencilOpSeparate, GL_FRONT, GL_KEEP, GL_KEEP, GL_INCR_WRAP);
      gl_(glStencilOpSeparate, GL_BACK, GL_KEEP, GL_KEEP, GL_DECR_WRAP);
      break;
    case StencilRule::Union:
      gl_(glStencilFunc, GL_ALWAYS, 1, 0xFF);
      gl_(glStencilOp, GL_KEEP, GL_KEEP, GL_REPLACE);
      break;
  }
  drawVertices(verts, &white, 1, blend);

  // 2. A cover quad paints the covered pixels (stencil & 0x7F set) and marks
  // them 0x80.
  const Rect b = bounds(tris);
  const double x0 = std::floor(b.x) - 2, y0 = std::floor(b.y) - 2, x1 = std::ceil(b.x + b.w) + 2,
               y1 = std::ceil(b.y + b.h) + 2;
  std::vector<Vertex> cover;
  for (const Vec2& p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y0}, Vec2{x1, y1}, Vec2{x0, y1}})
    cover.push_back(vertex(p, 0.5f));
  gl_(glColorMask, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_(glStencilFunc, GL_NOTEQUAL, 0x80, 0x7F);
  gl_(glStencilOp, GL_KEEP, GL_KEEP, GL_REPLACE);
  drawVertices(cover, &white, 1, blend);

  // 3. The fringe: pixels just outside the edges get their partial coverage,
  // each once (a drawn pixel is marked so a second edge skips it).
  verts.clear();
  const double pixel = 1 / targetScale();
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
    const Vec2 a = edges[i], e = edges[i + 1], d = e - a;
    const double len = d.length();
    if (len == 0) continue;
    // One pixel either side, in units (a scaled target has more pixels per unit).
    const Vec2 dir = d * (1 / len), n = Vec2{-dir.y, dir.x} * pixel;
    const Vec2 a0 = a - dir * (0.5 * pixel), e0 = e + dir * (0.5 * pixel);  // reach round the corners
    const Vertex q[4] = {vertex(a0 + n, 1), vertex(e0 + n, 1), vertex(e0 - n, -1), vertex(a0 - n, -1)};
    verts.insert(verts.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
  if (!verts.empty() && fringeProgram().program.valid()) {
    gl_(glStencilFunc, GL_EQUAL, 0, 0xFF);
    gl_(glStencilOp, GL_KEEP, GL_KEEP, GL_INCR);
    drawVertices(verts, &white, 1, blend, &fringe_);
  }

  // 4. Clear the stencil again for the next fill.
  gl_(glColorMask, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  gl_(glStencilFunc, GL_ALWAYS, 0, 0xFF);
  gl_(glStencilOp, GL_ZERO, GL_ZERO, GL_ZERO);
  drawVertices(cover, &white, 1, blend);
  gl_(glColorMask, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl_.stencilTest(false);
}

void GLRenderer::fillPath(const Path& path, ARGB color, const Mat2D& m, bool evenOdd, Blend blend) {
  if (digest_.open()) {
    digest_.digest().addPath(path);
    return digestDraw(evenOdd ? 2 : 8, nullptr, {}, m, {}, color, int(blend), 0);
  }
  const Path::TessellationPtr t = tessellated(path, m, 0, false);
  fillStencilled(t->triangles, t->edges, evenOdd ? StencilRule::EvenOdd : StencilRule::NonZero, color, blend);
}

void GLRenderer::strokePath(const Path& path, double width, ARGB color, const Mat2D& m, Blend blend) {
  if (digest_.open()) {
    digest_.digest().addPath(path);
    return digestDraw(3, nullptr, {}, m, {}, color, int(blend), width);
  }
  // Quads and joins overlap; the stencil merges them so alpha is applied once.
  const Path::TessellationPtr t = tessellated(path, m, width, true);
  fillStencilled(t->triangles, t->edges, StencilRule::Union, color, blend);
}

}  // namespace gfx
