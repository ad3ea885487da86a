// Filters drawn for real: where a glow and a drop shadow land.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "rt/Bitmap.h"
#include "rt/Stage.h"

using namespace rttest;

struct FilterRender : GlTest {
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(64, 64);
  std::shared_ptr<rt::Bitmap> square;
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    square = std::make_shared<rt::Bitmap>(solidTexture(0xFF0000FF, 10, 10));  // blue 10x10
    square->x = 20;
    square->y = 20;
    stage->addChild(square);
  }
  gfx::Image draw() {
    renderer->setTarget(target);
    renderer->clear(0);
    stage->renderAll(*renderer);
    return read();
  }
};

TEST_F(FilterRender, GlowWidensTheDrawnAreaOnEverySide) {
  const gfx::Image plain = draw();
  EXPECT_EQ(alphaOf(plain.pixel(18, 25)), 0);
  EXPECT_EQ(plain.pixel(25, 25), 0xFF0000FFu);

  square->filters = {rt::GlowFilter{0xFFD800, 1, 6, 6, 2}};
  const gfx::Image glow = draw();
  save(glow, "glow");
  for (auto [x, y] : {std::pair{18, 25}, {31, 25}, {25, 18}, {25, 31}}) {
    const std::uint32_t p = glow.pixel(x, y);
    EXPECT_GT(alphaOf(p), 100) << x << "," << y;
    EXPECT_GT(redOf(p), 200) << x << "," << y;  // the glow colour, not the square's
    EXPECT_LT(blueOf(p), 60) << x << "," << y;
  }
  EXPECT_EQ(alphaOf(glow.pixel(5, 5)), 0);
  EXPECT_EQ(glow.pixel(25, 25), 0xFF0000FFu);  // the object stays on top, unchanged

  square->filters.clear();
  EXPECT_EQ(alphaOf(draw().pixel(18, 25)), 0);
}

TEST_F(FilterRender, DropShadowIsOffsetByDistanceAndAngle) {
  rt::DropShadowFilter shadow;
  shadow.distance = 4;
  shadow.blurX = shadow.blurY = 0;
  shadow.angle = 0;  // to the right
  square->filters = {shadow};
  gfx::Image img = draw();
  EXPECT_EQ(img.pixel(32, 25), 0xFF000000u);  // black, 2 px past the right edge
  EXPECT_EQ(alphaOf(img.pixel(34, 25)), 0);   // the shadow ends 4 px out
  EXPECT_EQ(alphaOf(img.pixel(18, 25)), 0);
  EXPECT_EQ(alphaOf(img.pixel(25, 32)), 0);

  square->filters = {rt::DropShadowFilter{}};  // defaults: 4 px at 45 degrees, blur 4
  img = draw();
  save(img, "dropshadow-default");
  EXPECT_GT(alphaOf(img.pixel(32, 32)), 60);   // down and to the right
  EXPECT_EQ(alphaOf(img.pixel(18, 18)), 0);    // nothing up-left
}

TEST_F(FilterRender, BlurSpreadsAndColourTransformTints) {
  square->filters = {rt::BlurFilter{4, 4, 2}};
  gfx::Image img = draw();
  EXPECT_GT(alphaOf(img.pixel(19, 25)), 0);
  EXPECT_LT(alphaOf(img.pixel(20, 25)), 255);  // the edge is soft now
  square->filters.clear();

  square->colorTransform = core::ColorTransform::tint(0x8B3C91);
  square->alpha = 0.5;
  img = draw();
  const std::uint32_t p = img.pixel(25, 25);  // readPixels gives straight alpha
  EXPECT_NEAR(alphaOf(p), 128, 2);
  EXPECT_NEAR(redOf(p), 0x8B, 3);
  EXPECT_NEAR(greenOf(p), 0x3C, 3);
  EXPECT_NEAR(blueOf(p), 0x91, 3);
}

TEST_F(FilterRender, OnAScaledTargetFiltersKeepTheirSizeInUnits) {
  rt::DropShadowFilter shadow;
  shadow.distance = 4;
  shadow.blurX = shadow.blurY = 0;
  shadow.angle = 0;  // to the right
  square->filters = {shadow};
  for (double scale : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    auto fine = renderer->createScaledTarget(64, 64, scale);
    renderer->setTarget(fine);
    renderer->clear(0);
    stage->renderAll(*renderer);
    const gfx::Image img = renderer->readPixels(fine);
    const auto at = [&](double x, double y) { return img.pixel(int(x * scale), int(y * scale)); };
    EXPECT_EQ(at(25, 25), 0xFF0000FFu) << "the square where it stands";
    EXPECT_EQ(at(32, 25), 0xFF000000u) << "its shadow 2 units past the right edge";
    EXPECT_EQ(alphaOf(at(34.5, 25)), 0) << "ending 4 units out";
    EXPECT_EQ(alphaOf(at(18, 25)), 0);
  }
  // Half a unit is a whole pixel at scale 2: the filtered square keeps its
  // half-unit edge rather than one rounded at scale 1 and then enlarged.
  square->x = 20.5;
  auto fine = renderer->createScaledTarget(64, 64, 2);
  renderer->setTarget(fine);
  renderer->clear(0);
  stage->renderAll(*renderer);
  const gfx::Image img = renderer->readPixels(fine);
  EXPECT_EQ(alphaOf(img.pixel(40, 50)), 0) << "20 to 20.5 units: empty";
  EXPECT_EQ(img.pixel(41, 50), 0xFF0000FFu) << "20.5 to 21 units: the square";
  EXPECT_EQ(img.pixel(68, 50), 0xFF000000u) << "34 to 34.5 units: the shadow's end";
  EXPECT_EQ(alphaOf(img.pixel(69, 50)), 0) << "34.5 to 35 units: past it";
}
