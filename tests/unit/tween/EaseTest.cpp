#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "tween/Ease.h"

using tween::Ease;

namespace {

struct Point {
  Ease ease;
  double t;
  double expected;
};

// End points of every curve and a few midpoints worked out by hand from the
// standard formulas (elastic period 0.3, 0.45 in-out; amplitude 1).
const Point kPoints[] = {
    {Ease::Linear, 0.5, 0.5},          {Ease::QuadIn, 0.5, 0.25},       {Ease::QuadOut, 0.5, 0.75},
    {Ease::QuadInOut, 0.25, 0.125},    {Ease::QuadInOut, 0.75, 0.875},  {Ease::StrongIn, 0.5, 0.03125},
    {Ease::BounceOut, 0.5, 0.765625},  {Ease::BounceIn, 0.5, 0.234375}, {Ease::ElasticOut, 0.5, 1.015625},
    {Ease::ElasticIn, 0.5, -0.015625}, {Ease::ElasticInOut, 0.5, 0.5},
};

const Ease kAll[] = {Ease::Linear,    Ease::QuadIn,     Ease::QuadOut,      Ease::QuadInOut, Ease::StrongIn,
                     Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut, Ease::BounceIn,  Ease::BounceOut};

}  // namespace

TEST(Ease, MidpointsFollowTheStandardCurves) {
  for (const Point& p : kPoints) {
    SCOPED_TRACE(static_cast<int>(p.ease));
    EXPECT_NEAR(tween::easedFraction(p.ease, p.t), p.expected, 1e-5);
  }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(tween::easedFraction(e, 0.0), 0.0);
    EXPECT_EQ(tween::easedFraction(e, 1.0), 1.0);
    EXPECT_EQ(tween::easedFraction(e, -0.5), 0.0);
    EXPECT_EQ(tween::easedFraction(e, 1.5), 1.0);
    // Close to the ends the curves are close to the ends too (no jumps).
    EXPECT_NEAR(tween::easedFraction(e, 1e-4), 0.0, 0.01);
    EXPECT_NEAR(tween::easedFraction(e, 1 - 1e-4), 1.0, 0.01);
  }
}

TEST(Ease, ElasticOutOvershootsAndBounceStaysInside) {
  double highest = 0, lowest = 1;
  for (int i = 0; i <= 1000; ++i) {
    highest = std::max(highest, tween::easedFraction(Ease::ElasticOut, i / 1000.0));
    const double b = tween::easedFraction(Ease::BounceOut, i / 1000.0);
    lowest = std::min(lowest, b);
    EXPECT_LE(b, 1.0 + 1e-6);
  }
  EXPECT_GT(highest, 1.3);  // the first overshoot of the default curve is about 1.37
  EXPECT_GE(lowest, 0.0);
}

// Through the manager every curve lands exactly on its target, however the
// frames fall, including large values such as a colour tweened as one number.
TEST(Ease, TweensEndExactlyOnTheirTargets) {
  struct Case {
    double from, to;
  };
  const Case cases[] = {{0xFFFCFF00u, 0xFFFF0000u}, {13.7, -250.3}, {0.1, 0.3}};
  for (Ease e : kAll) {
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(e));
      tween::Manager m;
      auto box = std::make_shared<Box>();
      box->x = c.from;
      m.to(tween::Target::of(box), {{xOf(*box), c.to}}, {.duration = 0.3, .ease = e});
      run(m, 19, 1.0 / 60);
      EXPECT_EQ(box->x, c.to);
      EXPECT_FALSE(m.exists());
    }
  }
}

TEST(Ease, BounceInStartsFromANonZeroStart) {
  tween::Manager m;
  auto box = std::make_shared<Box>();
  box->x = 100;
  m.to(tween::Target::of(box), {{xOf(*box), 200}}, {.duration = 1, .ease = Ease::BounceIn});
  m.step(0.001);
  EXPECT_NEAR(box->x, 100, 0.1);
  m.step(0.499);
  EXPECT_NEAR(box->x, 100 + 100 * 0.234375, 1e-3);
}

TEST(Ease, ColourMidwayKeepsDoublePrecision) {
  tween::Manager m;
  auto box = std::make_shared<Box>();
  const double from = 0xFFFCFF00u, to = 0xFFFF0000u;
  box->x = from;
  m.to(tween::Target::of(box), {{xOf(*box), to}}, {.duration = 1, .ease = Ease::Linear});
  m.step(0.5);
  EXPECT_NEAR(box->x, from + (to - from) / 2, 0.05);
}
