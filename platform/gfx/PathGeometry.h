#pragma once
// Turns paths into triangles (already mapped to target pixels) for the
// stencil fills: fans per contour for fills, quads and bevel joins for strokes.
#include <vector>

#include "gfx/Renderer.h"

namespace gfx {

// Triangles as consecutive vertex triples.
using Triangles = std::vector<Vec2>;

// A fan from each contour's first point: drawn with stencil INVERT (even-odd)
// or INCR/DECR by facing (non-zero), the fans leave the exact fill coverage.
Triangles fillFans(const Path& path, const Mat2D& m);

// Each segment as a quad of `width` (in path units, so the width scales with
// the transform), with bevel joins at inner points and across the closing
// point of closed contours. Overlaps are meant to be merged by the stencil.
Triangles strokeTriangles(const Path& path, double width, const Mat2D& m);

// Outline edges (consecutive point pairs, in target pixels) for the
// antialiased fringe: contour edges of a fill, closing edges included.
Triangles fillEdges(const Path& path, const Mat2D& m);
// The outer boundary of a stroke: both sides of every segment, the bevels,
// and the caps at the ends of open contours.
Triangles strokeEdges(const Path& path, double width, const Mat2D& m);

// Bounding box of the vertices (empty Rect when there are none).
Rect bounds(const Triangles& tris);

}  // namespace gfx
