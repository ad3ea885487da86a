// How far filters reach beyond an object (no GL needed).
#include <gtest/gtest.h>

#include "rt/Filters.h"

TEST(FilterMargins, GlowWidensEverySideAndShadowLeansWithItsAngle) {
  const rt::FilterMargins glow = rt::filterMargins({rt::GlowFilter{0xFFD800, 1, 6, 6, 2}});
  EXPECT_GT(glow.left, 3);
  EXPECT_EQ(glow.left, glow.right);
  EXPECT_EQ(glow.top, glow.bottom);

  rt::DropShadowFilter shadow;  // defaults: 4 px at 45 degrees, blur 4
  shadow.blurX = shadow.blurY = 0;
  const rt::FilterMargins sm = rt::filterMargins({shadow});
  EXPECT_NEAR(sm.right, 4 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(sm.bottom, 4 / std::sqrt(2.0), 1e-9);
  EXPECT_EQ(sm.left, 0);
  EXPECT_EQ(sm.top, 0);

  shadow.angle = 180;  // to the left
  EXPECT_NEAR(rt::filterMargins({shadow}).left, 4, 1e-9);

  // Filters run in sequence, so reaches add up; a blur of 1 px or less does nothing.
  const rt::FilterMargins both = rt::filterMargins({rt::BlurFilter{4, 4, 1}, rt::BlurFilter{4, 4, 2}});
  EXPECT_EQ(both.left,
            rt::filterMargins({rt::BlurFilter{4, 4, 1}}).left + rt::filterMargins({rt::BlurFilter{4, 4, 2}}).left);
  EXPECT_EQ(rt::filterMargins({rt::BlurFilter{1, 0.5, 3}}).left, 0);
}
