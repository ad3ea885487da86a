// Bitmaps on GL: fills, copies, drawing through matrices and clips, alpha
// scaling, stamping objects, and the stage snapshot.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/Stage.h"
#include "rt/TextureView.h"

using namespace rttest;

using BitmapDataGl = GlTest;

TEST_F(BitmapDataGl, CreateFillAndPartialFillReplacePixels) {
  auto ether = rt::BitmapData::create(*renderer, 8, 8, true, 0x00000000);
  EXPECT_EQ(ether->readPixels().pixel(3, 3), 0u);
  ether->fill(0xFF00FF00);
  ether->fillRect({2, 2, 3, 3}, 0x00000000);  // a clear hole, not a no-op blend
  const gfx::Image img = ether->readPixels();
  EXPECT_EQ(img.pixel(3, 3), 0u);
  // The hole covers pixels 2 to 4, so (1, 1) and (5, 5) are its nearest neighbours on the diagonal
  // and must keep the green.
  EXPECT_EQ(img.pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(img.pixel(5, 5), 0xFF00FF00u);

  auto opaque = rt::BitmapData::create(*renderer, 4, 4, false, 0x00123456);  // alpha forced
  EXPECT_EQ(opaque->readPixels().pixel(0, 0), 0xFF123456u);
  opaque->scaleAlpha(0.1f);  // no effect on an opaque bitmap
  EXPECT_EQ(opaque->readPixels().pixel(0, 0), 0xFF123456u);

  // The renderer's target is left as it was.
  EXPECT_EQ(renderer->target(), target);
}

TEST_F(BitmapDataGl, CopyRectAndDrawThroughMatrixColourAndClip) {
  auto src = rt::BitmapData::create(*renderer, 20, 10, true, 0xFFFF0000);
  src->fillRect({10, 0, 10, 10}, 0xFF0000FF);  // left red, right blue
  // The rectangle takes columns 8 to 11 of the source, where red changes to blue at column 10. The
  // tile is thus red in its columns 0 and 1 and blue in 2 and 3.
  auto tile = src->copyRect({8, 2, 4, 4});
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->width(), 4);
  EXPECT_EQ(tile->readPixels().pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(tile->readPixels().pixel(3, 0), 0xFF0000FFu);
  EXPECT_EQ(src->copyRect({30, 30, 5, 5}), nullptr);  // nothing of it inside

  auto dst = rt::BitmapData::create(*renderer, 40, 40, true, 0);
  core::ColorTransform half;
  half.rMul = half.gMul = half.bMul = 0.5f;
  // The scaling applies first and the shift second: the 20 x 10 source becomes 40 x 20 pixels with
  // its corner at (5, 5), and the change from red to blue moves to column 25. The clip ends at
  // column 30, so (32, 10) stays clear only because of it.
  dst->draw(*src, core::Mat2D::translation(5, 5) * core::Mat2D::scaling(2, 2), half, {0, 0, 30, 40});
  const gfx::Image img = dst->readPixels();
  EXPECT_EQ(img.pixel(4, 6), 0u);  // left of the placed bitmap
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(redOf(img.pixel(10, 10)), 128, 2);
  EXPECT_NEAR(blueOf(img.pixel(28, 10)), 128, 2);
  EXPECT_EQ(img.pixel(32, 10), 0u);  // past the clip
}

TEST_F(BitmapDataGl, ScaleAlphaKeepsColourAndCopyToBlends) {
  auto ether = rt::BitmapData::create(*renderer, 4, 4, true, 0xFF80C040);
  // 255 x 0.6 = 153 is the new alpha, while the colour read back has to stay 80C040.
  ether->scaleAlpha(0.6f);
  const std::uint32_t p = ether->readPixels().pixel(1, 1);
  EXPECT_NEAR(alphaOf(p), 153, 2);
  EXPECT_NEAR(redOf(p), 0x80, 3);
  EXPECT_NEAR(greenOf(p), 0xC0, 3);

  renderer->clear(0xFF0000FF);
  // The copy is blended over the target, not written in place of it, and covers pixels 10 to 13.
  ether->copyTo(target, ether->rect(), {10, 10});
  const gfx::Image img = read();
  EXPECT_EQ(img.pixel(5, 5), 0xFF0000FFu);
  const std::uint32_t mixed = img.pixel(11, 11);  // 60% over blue
  // Red is 128 x 0.6 = 76.8. Blue adds what shows through from below: 64 x 0.6 + 255 x 0.4 =
  // 140.4.
  EXPECT_NEAR(redOf(mixed), int(0x80 * 0.6), 3);
  EXPECT_NEAR(blueOf(mixed), int(0x40 * 0.6 + 255 * 0.4), 3);
}

TEST_F(BitmapDataGl, StampIgnoresTheObjectsOwnPlacementAndReleaseEmpties) {
  auto sprite = std::make_shared<rt::Bitmap>(solidTexture(0xFFFFFFFF, 4, 4));
  sprite->x = 100;  // ignored by the stamp
  sprite->alpha = 0.2;
  sprite->visible = false;
  auto canvas = rt::BitmapData::create(*renderer, 8, 8, true, 0);
  // Only the matrix passed here places the object, on pixels 2 to 5. Had the sprite's own alpha,
  // visibility or x counted, the white at (3, 3) would be faint or absent.
  canvas->draw(*sprite, core::Mat2D::translation(2, 2));
  EXPECT_EQ(canvas->readPixels().pixel(3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(canvas->readPixels().pixel(0, 0), 0u);
  // After the release the bitmap object still exists and can be called, but it has no size and a
  // fill is ignored.
  canvas->release();
  EXPECT_TRUE(canvas->released());
  canvas->fill(0xFFFFFFFF);  // ignored, no crash
  EXPECT_EQ(canvas->width(), 0);
}

TEST_F(BitmapDataGl, SnapshotHoldsTheFillTheCanvasViewAndObjectsOnTop) {
  auto stage = std::make_shared<rt::Stage>(64, 40);
  gfx::TexturePtr lastCanvas = solidTexture(0xFF00FF00, 32, 20);
  // The view's callback captures this counter and `lastCanvas` by reference, so both are declared
  // ahead of the view and outlive it.
  int canvasAsks = 0;
  auto view = std::make_shared<rt::TextureView>(
      [&] {
        ++canvasAsks;
        return lastCanvas;
      },
      32, 20);
  auto game = std::make_shared<rt::DisplayObjectContainer>();
  game->addChild(view);
  stage->addChild(game);
  auto dialog = std::make_shared<rt::Bitmap>(solidTexture(0xFF0000FF, 10, 10));
  dialog->x = 10;
  dialog->y = 5;
  // Added after the view, so it is drawn above it. Pixel (12, 8) lies inside both, which makes the
  // child order decide its colour.
  game->addChild(dialog);

  int frames = 0;
  dialog->addEventListener(rt::EventType::MouseMove, "k", [&](const rt::Event&) { ++frames; });
  const rt::BitmapDataPtr shot = stage->snapshot(*renderer);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 64);
  EXPECT_EQ(shot->height(), 40);
  const gfx::Image img = shot->readPixels();
  save(img, "snapshot");
  EXPECT_EQ(img.pixel(50, 30), 0xFFFF0000u);  // the fill where nothing is drawn
  EXPECT_EQ(img.pixel(2, 2), 0xFF00FF00u);    // the canvas
  EXPECT_EQ(img.pixel(12, 8), 0xFF0000FFu);   // the dialog above it
  // One snapshot asks for the canvas texture exactly once.
  EXPECT_EQ(canvasAsks, 1);
  // Taking a snapshot must not leave another target bound.
  EXPECT_EQ(renderer->target(), target);
}

// OpenGL's rows start at the bottom by default, so a step that misses a flip, or does one too
// many, swaps the two colours. Each stage is checked by itself, so a failure names the step that
// turned the picture.
TEST_F(BitmapDataGl, TargetsStayUprightThroughCopiesViewsAndFilters) {
  auto src = rt::BitmapData::create(*renderer, 8, 8, true, 0xFFFF0000);
  src->fillRect({0, 4, 8, 4}, 0xFF0000FF);  // red above blue
  auto check = [](const gfx::Image& img, int x, int top, int bottom, const char* what) {
    EXPECT_EQ(img.pixel(x, top), 0xFFFF0000u) << what;
    EXPECT_EQ(img.pixel(x, bottom), 0xFF0000FFu) << what;
  };
  check(src->readPixels(), 2, 1, 6, "fillRect");
  // Rows 2 to 5 of the source are copied, two red and two blue, so row 0 of the copy is red and
  // row 3 blue.
  check(src->copyRect({0, 2, 8, 4})->readPixels(), 2, 0, 3, "copyRect");
  auto dst = rt::BitmapData::create(*renderer, 8, 8, true, 0);
  dst->draw(*src);
  check(dst->readPixels(), 2, 1, 6, "draw");

  // The canvas view shows a render target's texture upright, with or without filters.
  auto stage = std::make_shared<rt::Stage>(64, 64);
  auto view = std::make_shared<rt::TextureView>([&] { return src->texture(); }, 8, 8);
  view->x = view->y = 10;
  stage->addChild(view);
  renderer->clear(0);
  stage->renderAll(*renderer);
  // The view sits at (10, 10), so screen rows 11 and 16 show source rows 1 and 6, the same rows as
  // in the direct checks.
  check(read(), 12, 11, 16, "view");
  view->filters = {rt::GlowFilter{}};
  // Cleared again, so the pixels of the unfiltered view cannot make the second check pass.
  renderer->clear(0);
  stage->renderAll(*renderer);
  check(read(), 12, 11, 16, "filtered view");
}
