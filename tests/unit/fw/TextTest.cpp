// Texts laid out by the real text renderer (offscreen GL), drawn into the
// recording renderer to see what reaches the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FakeRenderer.h"
#include "fw/Game.h"
#include "fw/Text.h"

namespace {

struct TextTest : ::testing::Test {
  static fw::GameConfig config() {
    fw::GameConfig c;
    c.headless = true;
    return c;
  }
  fw::Game game{config()};
  fwtest::FakeRenderer r;
};

TEST_F(TextTest, TwentyFourBitColoursIgnoreTheAlphaByte) {
  fw::Text a(game.textRenderer(), 0, 0, 0, "Tutorial");
  a.color = 0xFFF000;
  fw::Text b(game.textRenderer(), 0, 0, 0, "Tutorial");
  b.color = 0xFFFFF000;
  EXPECT_EQ(a.style().color, 0xFFF000u);
  EXPECT_EQ(b.style().color, 0xFFF000u);
  a.draw(r);
  ASSERT_EQ(r.calls.size(), 1u);  // drawn although its alpha byte is zero
  EXPECT_FLOAT_EQ(r.calls[0].ct.aMul, 1.f);
}

TEST_F(TextTest, ShadowIsOnePixelRightAndDownBeneathAtItsOwnAlpha) {
  fw::Text t(game.textRenderer(), 100, 50, 200, "Score");
  t.setFormat("", 20, 0xFFFFFFFF, gfx::Align::Right, 0x77000000);
  t.alpha = 0.5;
  t.draw(r);
  ASSERT_EQ(r.calls.size(), 2u);
  const auto& shadow = r.calls[0];
  const auto& text = r.calls[1];
  EXPECT_DOUBLE_EQ(shadow.m.tx - text.m.tx, 1);
  EXPECT_DOUBLE_EQ(shadow.m.ty - text.m.ty, 1);
  EXPECT_DOUBLE_EQ(text.m.tx, 100);
  EXPECT_NEAR(shadow.ct.aMul, 0.5 * 0x77 / 255.0, 1e-6);
  EXPECT_FLOAT_EQ(text.ct.aMul, 0.5f);
}

TEST_F(TextTest, AnUnchangedTextIsMadeOnceWhileAnotherChangesEveryFrame) {
  fw::Text best(game.textRenderer(), 0, 0, 0, "Best 120");
  best.shadow = 0x80000000;
  fw::Text score(game.textRenderer(), 0, 20, 0, "");
  best.draw(r);
  game.renderer().resetStats();
  // More frames than the text renderer's cache holds blocks.
  constexpr int kFrames = 400;
  for (int f = 0; f < kFrames; ++f) {
    score.text = std::to_string(f);
    score.draw(r);
    best.draw(r);
  }
  EXPECT_EQ(game.renderer().stats().textureUploads, std::uint64_t(kFrames));  // the score's, one a frame
  // What the text is made from changing makes it again: text, size, colour, box, shadow colour.
  const auto madeAgain = [&](const char* what, auto change) {
    game.renderer().resetStats();
    change();
    best.draw(r);
    best.draw(r);
    EXPECT_GE(game.renderer().stats().textureUploads, 1u) << what;
  };
  madeAgain("text", [&] { best.text = "Best 121"; });
  madeAgain("size", [&] { best.size = 9; });
  madeAgain("colour", [&] { best.color = 0xFF0000; });
  madeAgain("box", [&] { best.width = 40; });
  madeAgain("shadow", [&] { best.shadow = 0x80FFFFFF; });
  game.renderer().resetStats();
  best.draw(r);
  EXPECT_EQ(game.renderer().stats().textureUploads, 0u);
}

TEST_F(TextTest, FractionalSizesGrowSmoothlyAndBreaksMakeLines) {
  fw::Text t(game.textRenderer(), 0, 0, 0, "+3");
  // A size tween must not jump: each quarter point changes the height by
  // well under two pixels, and the text really grows.
  t.size = 18;
  const double first = t.measure().y;
  double last = first;
  for (double size = 18.25; size <= 50; size += 0.25) {
    t.size = size;
    const double h = t.measure().y;
    EXPECT_LT(std::abs(h - last), 2.0) << size;
    last = h;
  }
  EXPECT_GT(last, 2.5 * first);
  fw::Text one(game.textRenderer(), 0, 0, 640, "Line");
  fw::Text three(game.textRenderer(), 0, 0, 640, "Line\rLine\nLine");
  EXPECT_GT(three.measure().y, 2.5 * one.measure().y);
}

TEST_F(TextTest, EmptyOrTransparentTextDrawsNothing) {
  fw::Text t(game.textRenderer(), 0, 0, 0, "");
  t.draw(r);
  t.text = "x";
  t.alpha = 0;
  t.draw(r);
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace
