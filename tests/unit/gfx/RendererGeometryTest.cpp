// Where quads, fills and strokes land in target pixels (y down).
#include <cmath>

#include "GfxFixture.h"

namespace gfxtest {
namespace {

using core::Mat2D;

// Bounding box of pixels with alpha above half.
struct Box {
  // The box starts inside out, so the first covered pixel sets all four sides. With nothing
  // covered, x1 and y1 stay at -1 and x0 and y0 stay at 1 << 20.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
// The far sides are inclusive: a quad over x 10 to 20 gives x0 = 10 and x1 = 19, one less than its
// geometric edge.
Box coverage(const gfx::Image& img) {
  Box b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (alphaOf(img.pixel(x, y)) > 127) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

TEST_F(GfxTest, SourceRectOfATextureIsMappedFromItsOwnOrigin) {
  // 4x2 texture: left half red, right half green; draw only the green half.
  gfx::Image img;
  img.width = 4;
  img.height = 2;
  for (int i = 0; i < 8; ++i) {
    // i % 4 is the column, so pixels 2, 3, 6 and 7 are green and the others red.
    const bool right = (i % 4) >= 2;
    // Image bytes run R, G, B, A, while packed colours are 0xAARRGGBB: the bytes {0, 255, 0, 255}
    // read back as 0xFF00FF00.
    img.rgba.insert(img.rgba.end(), {std::uint8_t(right ? 0 : 255), std::uint8_t(right ? 255 : 0), 0, 255});
  }
  const auto tex = renderer->createTexture(img, false);
  renderer->clear(0);
  // The 2x2 source scaled by 5 spans 10x10 pixels from (10,20). If the source offset leaked into
  // the position, the box would start at 10 + 2 * 5 = 20 instead.
  renderer->drawImage(*tex, {2, 0, 2, 2}, Mat2D::translation(10, 20) * Mat2D::scaling(5, 5));
  const gfx::Image out = read();
  const Box b = coverage(out);
  EXPECT_EQ(b.x0, 10);
  EXPECT_EQ(b.y0, 20);
  EXPECT_EQ(b.x1, 19);
  EXPECT_EQ(b.y1, 29);
  EXPECT_TRUE(pixelNear(out.pixel(12, 22), 0xFF00FF00));
  EXPECT_TRUE(pixelNear(out.pixel(18, 28), 0xFF00FF00));
}

TEST_F(GfxTest, QuadScaledAndTurnedAboutAnOutsideOriginLandsWhereExpected) {
  // A 4x2 picture scaled 2 x 3 (8x6), turned 90 degrees clockwise (y down)
  // about the point (-10, 0) of its own space, that point placed at (40, 20).
  const auto tex = solidTexture(0xFFFFFFFF, 4, 2);
  // The rightmost matrix applies first. Shifting by +10 brings the pivot (-10,0) to the origin
  // before the turn. The corner (8,0) goes to (18,0), then (0,18), then (40,38).
  const Mat2D m =
      Mat2D::translation(40, 20) * Mat2D::rotation(core::kPi / 2) * Mat2D::translation(10, 0) * Mat2D::scaling(2, 3);
  renderer->clear(0);
  renderer->drawImage(*tex, {0, 0, 4, 2}, m);
  // Corners: (0,0) -> (40,30); (8,0) -> (40,38); (0,6) -> (34,30).
  const Box b = coverage(read());
  EXPECT_EQ(b.x0, 34);
  EXPECT_EQ(b.x1, 39);
  EXPECT_EQ(b.y0, 30);
  EXPECT_EQ(b.y1, 37);
}

TEST_F(GfxTest, MirroredDrawFlipsThePicture) {
  gfx::Image img;
  img.width = 2;
  img.height = 1;
  img.rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
  const auto tex = renderer->createTexture(img, false);
  renderer->clear(0);
  // x maps to 20 - 4x, so the red texel covers pixels 16 to 19 and the blue one 12 to 15. The
  // negative scale also reverses the quad's winding, so this draw would vanish if back faces were
  // culled.
  renderer->drawImage(*tex, {0, 0, 2, 1}, Mat2D::translation(20, 0) * Mat2D::scaling(-4, 4));
  const gfx::Image out = read();
  EXPECT_TRUE(pixelNear(out.pixel(13, 1), 0xFF0000FF));  // blue now on the left
  EXPECT_TRUE(pixelNear(out.pixel(17, 1), 0xFFFF0000));
}

TEST_F(GfxTest, EvenOddFillLeavesTheOverlapOfTwoCirclesEmpty) {
  gfx::Path p;
  // With centres 16 apart and radius 12, the circles share x 28 to 36 on row 32. (32,32) is
  // therefore inside both, while 16 and 48 are inside one each.
  p.circle(24, 32, 12);
  p.circle(40, 32, 12);
  renderer->clear(0);
  renderer->fillPath(p, 0xFFFFFFFF, {}, true);
  const gfx::Image out = read();
  EXPECT_EQ(alphaOf(out.pixel(32, 32)), 0) << "overlap";
  EXPECT_EQ(alphaOf(out.pixel(16, 32)), 255) << "left circle only";
  EXPECT_EQ(alphaOf(out.pixel(48, 32)), 255) << "right circle only";
  EXPECT_EQ(alphaOf(out.pixel(2, 2)), 0) << "outside";

  renderer->clear(0);
  // Both circles wind the same way, so the overlap has a winding of two: even, hence empty above,
  // but not zero, hence filled here.
  renderer->fillPath(p, 0xFFFFFFFF, {}, false);
  EXPECT_EQ(alphaOf(read().pixel(32, 32)), 255) << "non-zero fills the overlap";
}

TEST_F(GfxTest, PathEdgesAreAntialiased) {
  // The bottom edge at y = 20.25 covers a quarter of row 20.
  gfx::Path p;
  p.moveTo(10, 10);
  p.lineTo(50, 10);
  p.lineTo(50, 20.25);
  p.lineTo(10, 20.25);
  p.close();
  renderer->clear(0);
  renderer->fillPath(p, 0xFFFFFFFF);
  gfx::Image out = read();
  EXPECT_EQ(alphaOf(out.pixel(30, 19)), 255);
  // A quarter of 255 is about 64. The tolerance accepts roughly 22 to 28 per cent coverage.
  EXPECT_NEAR(alphaOf(out.pixel(30, 20)), 64, 8);
  EXPECT_EQ(alphaOf(out.pixel(30, 21)), 0);
  EXPECT_EQ(alphaOf(out.pixel(30, 9)), 0) << "an edge on a pixel boundary stays sharp";

  // A circle's rim has partial coverage all round, and no pixel twice.
  gfx::Path c;
  c.circle(32, 40, 15);
  renderer->clear(0);
  renderer->fillPath(c, 0x80FFFFFF);
  out = read();
  int partial = 0;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const int a = alphaOf(out.pixel(x, y));
      // 0x80 is 128, and a pixel blended twice would reach about 192. The limit of 129 leaves one
      // step for rounding.
      EXPECT_LE(a, 129) << x << "," << y;
      // The bound of 120 sits clearly below the full 128, so only rim pixels are counted and not
      // interior ones that rounded down.
      partial += a > 0 && a < 120;
    }
  EXPECT_GT(partial, 16);
}

TEST_F(GfxTest, SemiTransparentFillAndStrokeApplyAlphaOnce) {
  gfx::Path p;
  p.moveTo(10, 10);
  p.lineTo(50, 10);
  p.lineTo(50, 50);
  p.close();
  renderer->clear(0xFF000000);
  renderer->strokePath(p, 4, 0x80FFFFFF);
  const gfx::Image out = read();
  // The corner at (50,10) has two quads and a join on top of each other.
  EXPECT_TRUE(pixelNear(out.pixel(50, 10), 0xFF808080));
  EXPECT_TRUE(pixelNear(out.pixel(30, 10), 0xFF808080));
}

TEST_F(GfxTest, StrokeHasItsWidth) {
  gfx::Path p;
  p.moveTo(10, 20);
  p.lineTo(50, 20);
  renderer->clear(0);
  renderer->strokePath(p, 4, 0xFFFFFFFF);
  const gfx::Image out = read();
  // A width of 4 centred on y = 20 covers 18 to 22, which is exactly rows 18 to 21. The loop also
  // looks two rows past each side.
  for (int y = 16; y <= 23; ++y) EXPECT_EQ(alphaOf(out.pixel(30, y)), (y >= 18 && y <= 21) ? 255 : 0) << "row " << y;
  // The ends are cut flush at x = 10 and x = 50. A cap of half the width would reach pixels 9 and
  // 51.
  EXPECT_EQ(alphaOf(out.pixel(9, 20)), 0);
  EXPECT_EQ(alphaOf(out.pixel(51, 20)), 0);
}

TEST_F(GfxTest, ThinOutlineOfACircleHasNoGaps) {
  gfx::Path p;
  p.circle(32, 32, 20);
  renderer->clear(0);
  renderer->strokePath(p, 1.5, 0xFFFFFFFF);
  const gfx::Image out = read();
  // Every ray from the centre meets the outline.
  for (int deg = 0; deg < 360; deg += 7) {
    bool hit = false;
    // The outline lies between radius 19.25 and 20.75. Walking from 17 to 23 in quarter pixels
    // brackets it on both sides, so a ray misses only where there is a real gap.
    for (double r = 17; r <= 23 && !hit; r += 0.25) {
      const double a = core::degToRad(deg);
      hit = alphaOf(out.pixel(int(32 + r * std::cos(a)), int(32 + r * std::sin(a)))) > 0;
    }
    EXPECT_TRUE(hit) << "gap at " << deg << " degrees";
  }
  EXPECT_EQ(alphaOf(out.pixel(32, 32)), 0) << "a stroke does not fill";
}

TEST_F(GfxTest, CurvedPathFlippedByNegativeScaleFillsTheMirrorSide) {
  gfx::Path p;
  p.moveTo(0, 0);
  p.lineTo(20, 0);
  p.curveTo(20, 20, 0, 20, 10);
  p.close();
  renderer->clear(0);
  // x maps to 40 - x and y to y + 10, so the path lands on x 20 to 40. Without the flip it would
  // lie on 40 to 60, where (45,12) is sampled.
  renderer->fillPath(p, 0xFFFFFFFF, Mat2D::translation(40, 10) * Mat2D::scaling(-1, 1));
  const gfx::Image out = read();
  EXPECT_EQ(alphaOf(out.pixel(35, 12)), 255);
  EXPECT_EQ(alphaOf(out.pixel(45, 12)), 0);
  // This pixel maps back to about (18.5, 18.5) in the path, near the corner that the curve cuts
  // off.
  EXPECT_EQ(alphaOf(out.pixel(21, 28)), 0) << "outside the curve";
}

TEST_F(GfxTest, ClipRestrictsDrawingAndIsDroppedWithTheTarget) {
  renderer->clear(0);
  renderer->setClip({8, 8, 16, 4});
  renderer->fillRect({0, 0, 64, 64}, 0xFFFFFFFF);
  gfx::Path p;
  // The circle spans x and y from 1 to 31, well past the clip on every side, so the box also shows
  // whether path fills obey the clip and not just rectangles.
  p.circle(16, 16, 15);
  renderer->fillPath(p, 0xFFFF0000);
  Box b = coverage(read());
  EXPECT_EQ(b.x0, 8);
  EXPECT_EQ(b.y0, 8);
  EXPECT_EQ(b.x1, 23);
  EXPECT_EQ(b.y1, 11);

  EXPECT_EQ(renderer->clip(), (core::Rect{8, 8, 16, 4}));
  renderer->setTarget(target);  // a new target selection starts unclipped
  EXPECT_TRUE(renderer->clip().empty());
  renderer->fillRect({0, 40, 64, 4}, 0xFFFFFFFF);
  b = coverage(read());
  // The old clip ended at row 11, so reaching row 43 shows that the new bar was drawn unclipped.
  EXPECT_EQ(b.y1, 43);
}

TEST_F(GfxTest, WindowIsDrawnWithYDownToo) {
  renderer->setTarget(nullptr);
  renderer->clear(0xFF000000);
  renderer->fillRect({2, 3, 5, 4}, 0xFFFF0000);
  renderer->setClip({0, 0, 4, 64});
  renderer->fillRect({0, 50, 64, 2}, 0xFF00FF00);
  // OpenGL counts window rows from the bottom. If only one of drawing and reading back turned them
  // over, the red rectangle would not be found at row 3.
  const gfx::Image out = renderer->readPixels(nullptr);
  ASSERT_EQ(out.width, int(renderer->windowSize().x));
  EXPECT_TRUE(pixelNear(out.pixel(2, 3), 0xFFFF0000));
  // The rectangle covers x 2 to 6 and y 3 to 6, so this is its last pixel and (7,7) is just
  // outside it.
  EXPECT_TRUE(pixelNear(out.pixel(6, 6), 0xFFFF0000));
  EXPECT_TRUE(pixelNear(out.pixel(7, 7), 0xFF000000));
  // The clip leaves x 0 to 3, so the 64-wide bar shows at pixel 3 but not at pixel 5.
  EXPECT_TRUE(pixelNear(out.pixel(3, 50), 0xFF00FF00));
  EXPECT_TRUE(pixelNear(out.pixel(5, 50), 0xFF000000)) << "clip on the window";
}

}  // namespace
}  // namespace gfxtest
