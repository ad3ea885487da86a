#pragma once
// Solid fills and strokes drawn on the CPU, pixel for pixel as the GL
// renderer's stencilled fill draws them: pixel centres inside the shape are
// covered in full, and pixels just outside an edge get its antialiased fringe
// (each pixel from the first edge that reaches it). A software rasteriser
// compiles a shader variant for each stencil, cover and fringe state at its
// first use, so a few shapes shown once cost more there as vectors than as a
// picture made here and drawn as a quad.
#include <vector>

#include "gfx/Renderer.h"

namespace gfx {

class CpuCanvas {
 public:
  // A transparent picture of w x h pixels; paths are mapped by their
  // transforms straight to its pixels.
  CpuCanvas(int w, int h);

  void fillPath(const Path& path, ARGB color, const Mat2D& transform, bool evenOdd = true);
  void strokePath(const Path& path, double width, ARGB color, const Mat2D& transform);

  // Straight alpha, as Renderer::createTexture takes it.
  Image image() const;

 private:
  enum class Rule { EvenOdd, NonZero, Union };
  void fill(const std::vector<Vec2>& tris, const std::vector<Vec2>& edges, Rule rule, ARGB color);

  int w_, h_;
  std::vector<float> rgba_;  // premultiplied, 0..255, rounded after each fill as an 8-bit target is
};

}  // namespace gfx
