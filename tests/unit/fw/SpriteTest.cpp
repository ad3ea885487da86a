/*
 * Drives sprites and tile blocks with no screen: textures come from fakeTexture, time from frames
 * of a chosen length, and what is drawn lands in a FakeRenderer's calls, which the tests read
 * back. Tests of motion, animation and flicker share one order: set the object up, pass a frame to
 * update, then look at its position, its frame index or the recorded calls. Tests of turning and
 * scaling skip drawing and send single points through matrix(). The numbers are small enough to
 * check by hand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "FakeRenderer.h"
#include "Helpers.h"
#include "fw/Sprite.h"
#include "fw/TileBlock.h"

using namespace fwtest;

namespace {

TEST(Sprite, SheetFramesInReadingOrder) {
  fw::Sprite s;
  s.loadGraphic(fakeTexture(78, 52), true, 26, 26);  // 3 x 2 frames
  EXPECT_EQ(s.frameCount(), 6);
  EXPECT_EQ(s.width, 26);
  // Index 4 in rows of 3 is column 1 of row 1, so its source starts at (26, 26).
  s.setFrame(4);
  FakeRenderer r;
  s.draw(r);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].src, (core::Rect{26, 26, 26, 26}));
  // An index past the end is held at the last frame, 5 of 0 to 5.
  s.setFrame(99);
  EXPECT_EQ(s.frame(), 5);

  fw::Sprite square;
  square.loadGraphic(fakeTexture(60, 20), true);  // frame width defaults to the height
  EXPECT_EQ(square.frameCount(), 3);
}

TEST(Sprite, TurnsAboutAnOriginOutsideThePicture) {
  fw::Sprite cue;
  cue.loadGraphic(fakeTexture(412, 13));
  cue.x = 100;
  cue.y = 50;
  cue.origin = {425, 6.5};
  cue.angle = 90;
  // The pivot stays put in canvas space.
  const core::Vec2 pivot = cue.matrix().apply({425, 6.5});
  EXPECT_NEAR(pivot.x, 525, 1e-9);
  EXPECT_NEAR(pivot.y, 56.5, 1e-9);
  // The picture's left end (0, 6.5) swings from left of the pivot to above it.
  const core::Vec2 tip = cue.matrix().apply({0, 6.5});
  EXPECT_NEAR(tip.x, 525, 1e-9);
  // With y pointing down, a quarter turn takes the offset (-425, 0) from the pivot to (0, -425),
  // straight up.
  EXPECT_NEAR(tip.y, 56.5 - 425, 1e-9);
}

TEST(Sprite, ScalesAboutItsCentreByDefault) {
  fw::Sprite s;
  s.loadGraphic(fakeTexture(26, 26));
  s.scale = {2, 0.5};
  const core::Vec2 corner = s.matrix().apply({0, 0});
  // The centre is (13, 13). The corner's offset (-13, -13) scales to (-26, -6.5), and adding the
  // centre back gives (-13, 6.5).
  EXPECT_NEAR(corner.x, -13, 1e-9);
  EXPECT_NEAR(corner.y, 6.5, 1e-9);
}

TEST(Sprite, VelocityMovesByElapsed) {
  Input in;
  fw::Sprite s;
  s.velocity = {120, -60};
  auto f = in.frame(0.5);
  s.update(f);
  EXPECT_DOUBLE_EQ(s.x, 60);
  EXPECT_DOUBLE_EQ(s.y, -30);
}

TEST(Sprite, SolidFillCarriesAlphaColourAndBlend) {
  fw::Sprite s;
  s.makeGraphic(640, 390, 0x99000000);
  s.alpha = 0.5;
  s.blend = gfx::Blend::Multiply;
  FakeRenderer r;
  s.draw(r);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].kind, "rect");
  EXPECT_EQ(r.calls[0].color, 0x4D000000u);  // 0x99 * 0.5 rounded
  EXPECT_EQ(r.calls[0].blend, gfx::Blend::Multiply);
}

TEST(Sprite, AnimationRunsAtItsRateAndLoops) {
  Input in;
  fw::Sprite s;
  s.loadGraphic(fakeTexture(78, 26), true, 26, 26);
  s.addAnimation("roll", {0, 1, 2}, 30, true);
  s.play("roll");
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    auto f = in.frame(1.0 / 60);
    s.update(f);
    seen.push_back(s.frame());
  }
  // At 30 entries a second each one lasts two 1/60 s frames. Entry 0 is seen once at first because
  // the list is filled after update, so the first frame is already half of its time.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));
}

TEST(Sprite, OneShotAnimationStopsOnLastEntry) {
  Input in;
  fw::Sprite s;
  s.loadGraphic(fakeTexture(78, 26), true, 26, 26);
  s.addAnimation("once", {2, 1, 0}, 10, false);
  s.play("once");
  // Ten steps are well past the three entries, so a loop or an overrun would show. The expected 0
  // is the sheet index in the last entry, not the entry's position, which is 2.
  for (int i = 0; i < 10; ++i) {
    auto f = in.frame(0.1);
    s.update(f);
  }
  EXPECT_TRUE(s.finished());
  EXPECT_EQ(s.frame(), 0);
}

TEST(Sprite, DelayRewrittenEveryFrameInfiniteHoldsAndHaltKeepsPicture) {
  Input in;
  fw::Sprite s;
  s.loadGraphic(fakeTexture(26 * 4, 26), true, 26, 26);
  s.addAnimation("roll", {0, 1, 2, 3}, 60, true);
  s.play("roll");
  auto step = [&](double delay) {
    // The delay is written before each update, so it must take effect in that same frame without
    // restarting the animation.
    s.getAnimationByName("roll")->delay = delay;
    auto f = in.frame(1.0 / 60);
    s.update(f);
    return s.frame();
  };
  EXPECT_EQ(step(std::numeric_limits<double>::infinity()), 0);  // a ball at rest holds
  EXPECT_EQ(step(1.0 / 120), 2);                                // fast: two entries a frame
  EXPECT_EQ(step(1.0), 2);
  s.halt();
  EXPECT_EQ(step(1.0 / 120), 2);  // halted: picture stays
  s.play("roll");                 // restart from the first entry
  EXPECT_EQ(s.frame(), 0);
  EXPECT_EQ(step(0), 1);  // a zero delay steps one entry per frame instead of spinning
}

TEST(Sprite, PlayDoesNotRestartARunningAnimationUnlessForced) {
  Input in;
  fw::Sprite s;
  s.loadGraphic(fakeTexture(78, 26), true, 26, 26);
  s.addAnimation("roll", {0, 1, 2}, 10);
  s.addAnimation("pause", {0}, 1);
  s.play("roll");
  auto f = in.frame(0.1);
  s.update(f);
  s.play("roll");
  // The 0.1 s frame moved it to the second entry, and the repeated play left it there.
  EXPECT_EQ(s.frame(), 1);
  s.play("roll", true);
  EXPECT_EQ(s.frame(), 0);
  s.play("missing");  // ignored
  EXPECT_EQ(s.currentAnimation()->name, "roll");
}

TEST(Sprite, FlickerAlternatesThenShows) {
  Input in;
  fw::Sprite s;
  s.makeGraphic(4, 4, 0xFFFFFFFF);
  s.flicker(0.3);
  FakeRenderer r;
  std::vector<bool> drawn;
  for (int i = 0; i < 24; ++i) {
    auto f = in.frame(1.0 / 60);
    s.update(f);
    const size_t before = r.calls.size();
    s.draw(r);
    drawn.push_back(r.calls.size() > before);
  }
  // 0.3 s is 18 frames of 1/60 s. Only the first 17 are compared, and the checks for steady
  // drawing start at 19, so rounding at the moment of expiry cannot matter.
  for (int i = 0; i + 1 < 17; ++i) EXPECT_NE(drawn[i], drawn[i + 1]) << i;
  EXPECT_FALSE(s.flickering());
  for (int i = 19; i < 24; ++i) EXPECT_TRUE(drawn[i]) << i;
}

TEST(TileBlock, CutTilesLaidOutInOrderReproduceThePicture) {
  fw::TileBlock block(0, 0, 8, 480);
  block.loadTiles(fakeTexture(4, 480), 2, 480);
  FakeRenderer r;
  block.draw(r);
  // Four tiles of 2 fill the width of 8. The picture holds two of them, so sources run 0, 2, 0, 2
  // and the last lands at x 6.
  ASSERT_EQ(r.calls.size(), 4u);
  EXPECT_EQ(r.calls[0].src.x, 0);
  EXPECT_EQ(r.calls[1].src.x, 2);
  EXPECT_EQ(r.calls[2].src.x, 0);
  EXPECT_EQ(r.calls[3].m.tx, 6);
}

TEST(TileBlock, WholePictureRepeatsAndEdgesAreCut) {
  fw::TileBlock floor(0, 0, 120, 50);
  floor.loadTiles(fakeTexture(50, 50));
  FakeRenderer r;
  floor.draw(r);
  ASSERT_EQ(r.calls.size(), 3u);
  // 120 is 50 + 50 + 20, so the third tile takes only 20 of its source's width.
  EXPECT_EQ(r.calls[2].src.w, 20);
}

}  // namespace
