// The aiming line's look: with antialiasing it is a smooth-filtered bar with a
// clear one-pixel border (soft edges at any angle); without, a solid rect.
#include <gtest/gtest.h>

#include "../fw/FakeRenderer.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "table/cueHintLine.h"

namespace {
// Keeps the pictures the line asks for, and hands out a texture for each.
struct KeepingRenderer : fwtest::FakeRenderer {
  std::vector<gfx::Image> images;
  gfx::TexturePtr createTexture(const gfx::Image& image, bool) override {
    images.push_back(image);
    return fwtest::fakeTexture(image.width, image.height);
  }
};

std::uint32_t pixelAt(const gfx::Image& im, int x, int y) { return im.pixel(x, y); }
}  // namespace

TEST(AimingLineLook, SmoothBarHasAClearBorderAndASolidCore) {
  struct Case {
    bool antialiasing;
    const char* kind;
  };
  for (const Case c : {Case{true, "image"}, Case{false, "rect"}}) {
    keys::antialiasing.set(c.antialiasing);
    keys::cuehint.set(true);
    cueHintLine line;
    line._setWidth(100);  // a 61-pixel bar
    KeepingRenderer r;
    line.draw(r);
    ASSERT_EQ(r.calls.size(), 1u) << c.kind;
    EXPECT_EQ(r.calls[0].kind, c.kind);
    if (!c.antialiasing) continue;
    EXPECT_TRUE(r.calls[0].smooth);
    ASSERT_EQ(r.images.size(), 1u);
    const gfx::Image& bar = r.images[0];
    ASSERT_EQ(bar.width, 61 + 2);
    ASSERT_EQ(bar.height, 2 + 2);
    for (int x = 0; x < bar.width; ++x) {
      EXPECT_EQ(pixelAt(bar, x, 0) >> 24, 0u) << x;
      EXPECT_EQ(pixelAt(bar, x, 3) >> 24, 0u) << x;
    }
    EXPECT_EQ(pixelAt(bar, 0, 1) >> 24, 0u);
    EXPECT_EQ(pixelAt(bar, 62, 2) >> 24, 0u);
    EXPECT_EQ(pixelAt(bar, 1, 1), cueHintLine::kColor);
    EXPECT_EQ(pixelAt(bar, 61, 2), cueHintLine::kColor);
    // The border lies outside the bar: the picture is placed one pixel up and left.
    const core::Mat2D m = r.calls[0].m, plain = line.matrix();
    EXPECT_NEAR(m.tx, plain.tx - plain.a - plain.c, 1e-9);
    EXPECT_NEAR(m.ty, plain.ty - plain.b - plain.d, 1e-9);
    // The same length draws again from the kept picture.
    line.draw(r);
    EXPECT_EQ(r.images.size(), 1u);
  }
  GlobalVars::vars.clear();
}
