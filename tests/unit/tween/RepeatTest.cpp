// Repeats, yoyo and whole-number count-ups.
#include <gtest/gtest.h>

#include "TweenFixture.h"

using tween::Ease;
using tween::Manager;
using tween::Target;

// A new manager and one box for each test. repeat counts the extra cycles after the first, and -1
// repeats without end; with yoyo, every second cycle plays backwards.
class Repeat : public ::testing::Test {
 protected:
  Manager m;
  std::shared_ptr<Box> box = std::make_shared<Box>();
  Target target() { return Target::of(box); }
};

TEST_F(Repeat, YoyoRunsBackOnOddCyclesAndEndsWhereTheLastCycleEnds) {
  struct Case {
    int repeat;
    bool yoyo;
    // Where the last cycle stops: with yoyo, repeat 1 goes up to 10 and back to 0, while repeat 2
    // goes up once more and stops at 10.
    double endX;
  };
  // Start 0, end 10, one cycle a second.
  const Case cases[] = {{1, true, 0}, {2, true, 10}, {1, false, 10}, {0, true, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.repeat * 10 + c.yoyo);
    Manager local;
    auto b = std::make_shared<Box>();
    int completes = 0;
    local.to(
        Target::of(b), {{xOf(*b), 10}},
        {.duration = 1, .ease = Ease::Linear, .repeat = c.repeat, .yoyo = c.yoyo, .onComplete = [&] { ++completes; }});
    local.step(0.25);
    EXPECT_NEAR(b->x, 2.5, 1e-6);
    if (c.repeat >= 1) {
      local.step(1.0);  // 1.25 s: second cycle
      // 0.25 s into the second cycle: 10 - 2.5 when it runs back, 2.5 when it starts over.
      EXPECT_NEAR(b->x, c.yoyo ? 7.5 : 2.5, 1e-6);
    }
    // Four more seconds outlast even the three-cycle case. onComplete must still run once for the
    // whole tween, not once per cycle.
    run(local, 40, 0.1);
    EXPECT_EQ(b->x, c.endX);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(local.exists());
  }
}

TEST_F(Repeat, YoyoPlaysTheCurveBackwards) {
  m.to(target(), {{xOf(*box), 1}}, {.duration = 1, .ease = Ease::QuadIn, .repeat = 1, .yoyo = true});
  m.step(1.25);
  // Time runs backwards through the same curve, giving 0.5625. Easing the way back as a fresh
  // tween would give 1 - 0.25 * 0.25 = 0.9375.
  EXPECT_NEAR(box->x, 0.75 * 0.75, 1e-6);  // the quad-in curve at 0.75, on the way back
}

TEST_F(Repeat, EndlessYoyoNeverEndsUntilKilled) {
  int updates = 0;
  bool completed = false;
  box->x = 1;
  auto sweep = m.to(target(), {{xOf(*box), 100}},
                    {.duration = 2,
                     .ease = Ease::Linear,
                     .repeat = -1,
                     .yoyo = true,
                     .onUpdate = [&] { ++updates; },
                     .onComplete = [&] { completed = true; }});
  // 60 s is 30 cycles of 2 s, an even number, so the next cycle goes up again.
  run(m, 60 * 60, 1.0 / 60);  // a minute of frames
  EXPECT_TRUE(m.exists());
  EXPECT_EQ(updates, 3600);
  EXPECT_GE(box->x, 1);
  EXPECT_LE(box->x, 100);
  m.step(0.5);  // 60.5 s: 0.5 s into an up cycle
  EXPECT_NEAR(box->x, 1 + 99 * 0.25, 1e-4);
  m.step(2);  // 62.5 s: 0.5 s into a down cycle
  EXPECT_NEAR(box->x, 100 - 99 * 0.25, 1e-4);
  sweep.kill();
  EXPECT_FALSE(m.exists());
  EXPECT_FALSE(completed);
}

TEST_F(Repeat, EndlessRepeatWithoutYoyoStartsOverEachCycle) {
  m.to(target(), {{xOf(*box), 10}}, {.duration = 1, .ease = Ease::Linear, .repeat = -1});
  // One step can cross several cycle ends: 3.5 s is three full cycles and half of the fourth.
  m.step(3.5);
  EXPECT_NEAR(box->x, 5, 1e-6);
}

TEST_F(Repeat, CountUpShowsWholeNumbersAndEndsOnTheTarget) {
  long long shown = 3;
  std::vector<long long> seen;
  // The getter supplies the start value 3, and the setter receives numbers already made whole.
  auto counter = tween::wholeNumber(
      "value", [&] { return static_cast<double>(shown); },
      [&](long long v) {
        shown = v;
        seen.push_back(v);
      });
  m.to(target(), {{counter, 1234}}, {.duration = 0.3, .ease = Ease::QuadIn});
  run(m, 18, 1.0 / 60);  // 0.3 s of frames
  EXPECT_EQ(shown, 1234);
  ASSERT_FALSE(seen.empty());
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
  // The frame before the last is at 17/18 of the time, about 1101 on this curve, so the target
  // must not show early.
  EXPECT_LT(seen[seen.size() - 2], 1234);
}
