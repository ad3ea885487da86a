// Scaled targets and a scaled window: drawing, clips and shader parameters
// are in units, the pixels are finer.
#include <filesystem>
#include <fstream>

#include "GfxFixture.h"
#include "TempFolder.h"

namespace gfxtest {
namespace {

// A pass that paints what it sees of `resolution` and `center`: red where the
// pixel lies within 4 units of `center`, else the source.
const char* const kSpotShader = R"(#version 300 es
precision highp float;
uniform sampler2D source;
uniform vec2 resolution;
uniform vec2 center;
in vec2 uv;
out vec4 fragColor;
void main() {
  vec2 p = uv * resolution;
  fragColor = length(p - center) < 4.0 ? vec4(1.0, 0.0, 0.0, 1.0) : texture(source, uv);
}
)";

TEST_F(GfxTest, ScaledTargetDrawsUnitsAtFinerPixels) {
  struct Case {
    int w, h;
    double scale;
    int pixelsW, pixelsH;
  };
  // Sizes round up to whole pixels; a side never passes 4096 pixels.
  const Case cases[] = {{64, 32, 1, 64, 32}, {64, 32, 2, 128, 64}, {40, 30, 2.5, 100, 75}, {3000, 100, 3, 4096, 137}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.scale));
    auto t = renderer->createScaledTarget(c.w, c.h, c.scale);
    EXPECT_EQ(t->width(), c.pixelsW);
    EXPECT_EQ(t->height(), c.pixelsH);
  }

  auto t = renderer->createScaledTarget(32, 16, 2);
  renderer->setTarget(t);
  renderer->clear(0xFF000000);
  renderer->fillRect({4, 4, 8, 4}, 0xFF00FF00);  // units: pixels 8..23 x 8..15
  renderer->setClip({16, 0, 4, 16});             // units: pixels 32..39
  // The fill covers the whole target in units, so only the clip decides where blue appears.
  renderer->fillRect({0, 0, 32, 16}, 0xFF0000FF);
  renderer->setClip({});
  const gfx::Image out = renderer->readPixels(t);
  ASSERT_EQ(out.width, 64);
  EXPECT_TRUE(pixelNear(out.pixel(8, 8), 0xFF00FF00)) << "the rectangle's first pixel";
  EXPECT_TRUE(pixelNear(out.pixel(23, 15), 0xFF00FF00)) << "its last pixel";
  EXPECT_TRUE(pixelNear(out.pixel(24, 15), 0xFF000000)) << "just past it";
  EXPECT_TRUE(pixelNear(out.pixel(7, 8), 0xFF000000));
  // Row 20 lies below the green rectangle, which ends at row 15, so these samples see only the
  // clipped blue bar on black.
  EXPECT_TRUE(pixelNear(out.pixel(32, 20), 0xFF0000FF)) << "inside the scaled clip";
  EXPECT_TRUE(pixelNear(out.pixel(39, 20), 0xFF0000FF));
  EXPECT_TRUE(pixelNear(out.pixel(40, 20), 0xFF000000)) << "outside the scaled clip";
  EXPECT_TRUE(pixelNear(out.pixel(31, 20), 0xFF000000));
}

TEST_F(GfxTest, ShaderParametersInPixelsKeepTheirSizeOnAScaledTarget) {
  const auto dir = processTempFolder();
  std::filesystem::create_directories(dir);
  const auto file = dir / "spot.frag";
  std::ofstream(file) << kSpotShader;
  auto pass = renderer->loadShader(file.string());
  // Set once, in units, and used at all three scales without being changed.
  pass->setVec2("center", 20, 10);
  for (double scale : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    auto t = renderer->createScaledTarget(40, 20, scale);
    renderer->setTarget(t);
    renderer->clear(0xFF000000);
    renderer->applyShader(*pass);
    const gfx::Image out = renderer->readPixels(t);
    // Turns a unit position into the pixel that holds it: x = 22.5 at scale 3 is pixel 67.
    const auto at = [&](double ux, double uy) { return out.pixel(int(ux * scale), int(uy * scale)); };
    EXPECT_TRUE(pixelNear(at(20, 10), 0xFFFF0000)) << "the spot sits at its unit position";
    // If `resolution` were given in pixels, at scale 2 the spot would be centred on unit (10,5)
    // with a radius of 2 units, and this sample would miss it.
    EXPECT_TRUE(pixelNear(at(22.5, 10), 0xFFFF0000)) << "within its radius in units";
    EXPECT_TRUE(pixelNear(at(25, 10), 0xFF000000)) << "and ends at that radius";
    EXPECT_TRUE(pixelNear(at(20, 15), 0xFF000000));
  }
}

TEST_F(GfxTest, ScaledWindowTakesUnits) {
  const gfx::Vec2 pixels = window->drawableSize();
  // The size is given in pixels. With the scale of 2 set next, the renderer reports half of it as
  // units.
  renderer->setWindowSize(int(pixels.x), int(pixels.y));
  renderer->setWindowScale(2);
  EXPECT_EQ(renderer->windowSize().x, pixels.x / 2) << "the window's size in units";
  renderer->setTarget(nullptr);
  renderer->clear(0xFF000000);
  renderer->fillRect({10, 10, 5, 5}, 0xFFFFFFFF);
  const gfx::Image out = renderer->readPixels(nullptr);
  // The square from 10 to 15 units covers pixels 20 to 29. (15,15), checked last, would be white
  // if the scale were ignored.
  EXPECT_TRUE(pixelNear(out.pixel(20, 20), 0xFFFFFFFF));
  EXPECT_TRUE(pixelNear(out.pixel(29, 29), 0xFFFFFFFF));
  EXPECT_TRUE(pixelNear(out.pixel(30, 30), 0xFF000000));
  EXPECT_TRUE(pixelNear(out.pixel(15, 15), 0xFF000000));
  // Back to one pixel a unit, so that the scale does not outlast this test.
  renderer->setWindowScale(1);
}

}  // namespace
}  // namespace gfxtest
