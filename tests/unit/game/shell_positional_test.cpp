#include <gtest/gtest.h>

#include "shell/PositionalRule.h"

namespace {

TEST(PositionalRule, SlotAndVolumeByStrength) {
  struct Case {
    double strength, volumeAtFull;
    int slot;
  } cases[] = {{0, 0, 0}, {19.9, 0.199, 0}, {20, 0.2, 1}, {50, 0.5, 2}, {99.9, 0.999, 4}, {100, 1, 5}, {250, 1, 5}};
  for (const auto& c : cases) {
    const auto p = positionalPlayback(c.strength, 320, 1.0, false, 640);
    EXPECT_EQ(p.slot, c.slot) << c.strength;
    EXPECT_NEAR(p.volume, c.volumeAtFull, 1e-9) << c.strength;
  }
  // Half global volume, a 50 m/s ball contact: slot 2 at a quarter.
  const auto half = positionalPlayback(50, 100, 0.5, false, 640);
  EXPECT_EQ(half.slot, 2);
  EXPECT_NEAR(half.volume, 0.25, 1e-9);
}

TEST(PositionalRule, PanRunsStraightAcrossTheTableAndReverses) {
  struct Case {
    double x, pan;
  } cases[] = {{0, -1}, {160, -0.5}, {320, 0}, {321, 1.0 / 320}, {480, 0.5}, {640, 1}};
  for (const auto& c : cases) EXPECT_NEAR(panForX(c.x, 640), c.pan, 1e-9) << c.x;
  EXPECT_NEAR(positionalPlayback(30, 480, 1, true, 640).pan, -0.5, 1e-9);
  // A ball rolling across the whole table moves the sound by the same small
  // step at every pixel, the centre line included.
  for (double w : {640.0, 390.0})
    for (double x = 0; x < w; x += 0.5) {
      const double step = panForX(x + 0.5, w) - panForX(x, w);
      EXPECT_NEAR(step, 1.0 / w, 1e-9) << "at x " << x << " of " << w;
    }
}

}  // namespace
