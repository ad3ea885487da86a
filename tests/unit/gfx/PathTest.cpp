// Building paths: contours, the pen and curve points.
#include <gtest/gtest.h>

#include "gfx/PathGeometry.h"
#include "gfx/Renderer.h"

namespace {

TEST(Path, ContoursFollowThePen) {
  gfx::Path p;
  p.moveTo(1, 1);
  p.moveTo(2, 2);  // a lone point is replaced, not kept
  p.lineTo(5, 2);
  p.curveTo(5, 6, 1, 6, 4);
  p.close();
  p.lineTo(9, 9);  // after close the pen is back at the start
  ASSERT_EQ(p.contours().size(), 2u);
  const auto& c = p.contours()[0];
  ASSERT_EQ(c.size(), 1u + 1 + 4 + 1);
  EXPECT_EQ(c.front(), (core::Vec2{2, 2}));
  EXPECT_EQ(c[5], (core::Vec2{1, 6})) << "the curve ends on its end point";
  EXPECT_EQ(c.back(), c.front()) << "closed";
  EXPECT_EQ(p.contours()[1].front(), (core::Vec2{2, 2}));
  EXPECT_NEAR(c[3].x, 5 * 0.25 + 5 * 0.5 + 1 * 0.25, 1e-12) << "half way along the quadratic";
}

TEST(Path, DegenerateContoursMakeNoTriangles) {
  gfx::Path p;
  p.moveTo(3, 3);
  p.lineTo(3, 3);
  EXPECT_TRUE(gfx::fillFans(p, {}).empty());
  EXPECT_TRUE(gfx::strokeTriangles(p, 2, {}).empty());
  EXPECT_TRUE(gfx::strokeTriangles(p, 0, {}).empty());
}

TEST(Path, StrokeWidthScalesWithTheTransform) {
  gfx::Path p;
  p.moveTo(0, 0);
  p.lineTo(10, 0);
  const core::Rect b = gfx::bounds(gfx::strokeTriangles(p, 2, core::Mat2D::scaling(1, 3)));
  EXPECT_DOUBLE_EQ(b.h, 6);
  EXPECT_DOUBLE_EQ(b.w, 10);
}

}  // namespace
