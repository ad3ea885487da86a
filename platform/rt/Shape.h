#pragma once
// Vector art: paths filled and/or stroked in solid colours, drawn in order.
// Also the usual hit area of a button (the fill is what counts for the pointer).
#include <vector>

#include "rt/DisplayObject.h"

namespace rt {

struct ShapeItem {
  gfx::Path path;
  core::ARGB fill = 0;  // 0 alpha = not filled
  bool evenOdd = true;
  double strokeWidth = 0;  // 0 = not stroked
  core::ARGB stroke = 0;
};

class Shape : public DisplayObject {
 public:
  std::vector<ShapeItem> items;

  void clear() { items.clear(); }
  void fill(gfx::Path path, core::ARGB color, bool evenOdd = true);
  void stroke(gfx::Path path, double width, core::ARGB color);

  core::Rect localBounds() const override;
  bool hitTestLocal(core::Vec2 p) const override;

 protected:
  void draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) override;
};

// A colour through a colour transform (for solid fills, which take no transform).
core::ARGB transformColor(core::ARGB c, const core::ColorTransform& ct);
// Point in the filled area of a path's contours.
bool pathContains(const gfx::Path& path, core::Vec2 p, bool evenOdd);

}  // namespace rt
