// The star field: speeds and opacities from the draw, rightward motion, the
// wrap at the right edge with its fade-in, and the edition's streak count.
#include <gtest/gtest.h>

#include "core/Random.h"
#include "fw/Input.h"
#include "menu/StarField.h"
#include "shell_headless.h"
#include "tween/Manager.h"
#include "ui_fixture.h"

namespace {

struct Field {
  explicit Field(int stars = 40, std::uint64_t seed = 3) : random(seed) {
    StarField::Setup s;
    s.width = 640;
    s.height = 390;
    s.stars = stars;
    s.random = &random;
    s.tweens = &tweens;
    sf = std::make_unique<StarField>(s);
  }
  // As the frame loop does: tweens step, then the state updates.
  void frame(double dt) {
    tweens.step(dt);
    HandFrame hand;
    auto f = hand.frame(dt);
    sf->update(f);
  }
  std::vector<fw::Sprite*> streaks() const {
    std::vector<fw::Sprite*> out;
    for (const auto& m : sf->_stars->members()) out.push_back(static_cast<fw::Sprite*>(m.get()));
    return out;
  }
  core::Random random;
  tween::Manager tweens;
  std::unique_ptr<StarField> sf;
};

TEST(StarField, OpacityGrowsWithSpeedFromClearToWhite) {
  struct Case {
    double r;  // the speed draw
    int alpha;
  };
  // v = -384 r; a = 256 r - 1, rounded halves up, at least 0.
  for (const Case c :
       {Case{0, 0}, Case{0.005, 0}, Case{3.0 / 512, 1}, Case{0.5, 127}, Case{0.99999, 255}, Case{1.5 / 256, 1}}) {
    EXPECT_EQ(StarField::alphaByteFor(-384 * c.r, 24), c.alpha) << c.r;
  }
}

TEST(StarField, StreaksMoveRightAtTheirOwnSpeedAndKeepTheirRow) {
  Field f;
  auto streaks = f.streaks();
  ASSERT_EQ(streaks.size(), 40u);
  for (fw::Sprite* s : streaks) {
    EXPECT_GE(s->velocity.x, 0);
    EXPECT_LE(s->velocity.x, 384);
    EXPECT_NEAR(s->velocity.y, 0, 1e-9);
    EXPECT_EQ(s->width, 640);
    EXPECT_EQ(s->height, 6);
    // Opaque in proportion to speed: the alpha byte is two thirds of the speed, less one.
    const int a = int(s->fillColor() >> 24);
    EXPECT_EQ(a, StarField::alphaByteFor(-s->velocity.x, 24));
    EXPECT_EQ(s->fillColor() & 0xFFFFFF, 0xFFFFFFu);
  }
  std::vector<double> x0, y0;
  for (fw::Sprite* s : streaks) {
    x0.push_back(s->x);
    y0.push_back(s->y);
  }
  f.frame(0.05);
  for (std::size_t i = 0; i < streaks.size(); ++i) {
    if (streaks[i]->x < x0[i]) continue;  // wrapped
    EXPECT_NEAR(streaks[i]->x, x0[i] + streaks[i]->velocity.x * 0.05, 1e-9);
    EXPECT_NEAR(streaks[i]->y, y0[i], 1e-6);
  }
}

TEST(StarField, AStreakPastTheRightEdgeComesBackAtTheLeftAndFadesIn) {
  Field f(1);
  fw::Sprite* s = f.streaks()[0];
  s->velocity = {100, 0};
  s->x = 640 - 100 * 0.05;  // lands exactly on the edge: no wrap yet
  f.frame(0.05);
  EXPECT_DOUBLE_EQ(s->x, 640);
  EXPECT_DOUBLE_EQ(s->alpha, 1);
  f.frame(0.05);  // past it
  EXPECT_DOUBLE_EQ(s->x, 0);
  EXPECT_DOUBLE_EQ(s->alpha, 0);
  f.frame(0.15);
  EXPECT_GT(s->alpha, 0);
  EXPECT_LT(s->alpha, 1);
  f.frame(0.2);
  EXPECT_DOUBLE_EQ(s->alpha, 1);
  // Above and below the canvas it wraps without a fade.
  s->velocity = {0, 50};
  s->y = 389;
  f.frame(0.05);
  EXPECT_DOUBLE_EQ(s->y, 0);
  s->velocity = {0, -50};
  f.frame(0.05);
  EXPECT_DOUBLE_EQ(s->y, 390);
}

TEST(StarField, TheWebHasManyMoreStreaksThanTheDevice) {
  for (const auto& [edition, count, height] :
       {std::tuple{Edition::Web, 333, 390}, std::tuple{Edition::Device, 50, 375}}) {
    uitest::MainGame g(edition);
    StarField sf(*g.game);
    EXPECT_EQ(sf.NUM_STARS, count);
    EXPECT_EQ(sf._stars->size(), std::size_t(count));
    for (const auto& m : sf._stars->members()) EXPECT_LT(static_cast<fw::Sprite*>(m.get())->y, height);
  }
}

}  // namespace
