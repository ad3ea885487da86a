// A newer tween takes a property over from an older one on the same target.
#include <gtest/gtest.h>

#include "TweenFixture.h"

using tween::Ease;
using tween::Manager;
using tween::Target;

// A new manager and one box for each test. Taking over works per property and per target: the
// older tween stops writing the property it lost but keeps its clock, its other properties and its
// callbacks.
class Overwrite : public ::testing::Test {
 protected:
  Manager m;
  std::shared_ptr<Box> box = std::make_shared<Box>();
  Target target() { return Target::of(box); }
};

TEST_F(Overwrite, NewTweenTakesThePropertyFromItsCurrentValueAndTheOldOneStillCompletes) {
  bool oldDone = false;
  m.to(target(), {{xOf(*box), 100}, {alphaOf(*box), 0}},
       {.duration = 1, .ease = Ease::Linear, .onComplete = [&] { oldDone = true; }});
  m.step(0.5);
  ASSERT_NEAR(box->x, 50, 1e-6);
  m.to(target(), {{xOf(*box), -100}}, {.duration = 1, .ease = Ease::Linear});
  // x is a quarter of the way from 50 to -100, which is 12.5. The older tween is at 0.75 s, so
  // alpha has fallen from 1 to 0.25.
  m.step(0.25);
  EXPECT_NEAR(box->x, 50 - 150 * 0.25, 1e-6);  // from 50, where the old one left it
  EXPECT_NEAR(box->alpha, 0.25, 1e-6);         // the old one still drives alpha
  m.step(0.25);
  EXPECT_TRUE(oldDone);
  EXPECT_EQ(box->alpha, 0);
  EXPECT_NEAR(box->x, -25, 1e-6);  // not pulled to 100 by the old one's end
  m.step(0.5);
  EXPECT_EQ(box->x, -100);
}

TEST_F(Overwrite, AnOldTweenLeftWithNoPropertyRunsItsTimeAndCompletes) {
  bool oldDone = false;
  m.to(target(), {{xOf(*box), 100}}, {.duration = 1, .onComplete = [&] { oldDone = true; }});
  m.step(0.1);
  m.to(target(), {{xOf(*box), 5}}, {.duration = 0.2});
  // The newer tween ends at 5 while the older one has used 0.6 s of its second, so it needs the
  // 0.4 s below to complete.
  m.step(0.5);
  EXPECT_EQ(box->x, 5);
  EXPECT_FALSE(oldDone);
  EXPECT_TRUE(m.exists());  // the old one still holds
  m.step(0.4);
  EXPECT_TRUE(oldDone);
  EXPECT_EQ(box->x, 5);
  EXPECT_FALSE(m.exists());
}

TEST_F(Overwrite, ADelayedTweenTakesOverOnlyWhenItStarts) {
  m.to(target(), {{xOf(*box), 100}}, {.duration = 1, .ease = Ease::Linear});
  m.to(target(), {{xOf(*box), 0}}, {.duration = 1, .delay = 0.5, .ease = Ease::Linear});
  m.step(0.5);  // the first runs alone until the second starts
  EXPECT_NEAR(box->x, 50, 1e-6);
  m.step(0.5);
  // Halfway from 50 to 0. Had the first tween kept writing, it would have reached 100 in this
  // step.
  EXPECT_NEAR(box->x, 25, 1e-6);
}

TEST_F(Overwrite, OtherTargetsAndOtherPropertiesAreLeftAlone) {
  auto other = std::make_shared<Box>();
  m.to(target(), {{xOf(*box), 100}}, {.duration = 1, .ease = Ease::Linear});
  m.to(Target::of(other), {{xOf(*other), 100}}, {.duration = 1, .ease = Ease::Linear});
  m.to(target(), {{yOf(*box), 100}}, {.duration = 1, .ease = Ease::Linear});
  m.step(1);
  EXPECT_EQ(box->x, 100);
  EXPECT_EQ(box->y, 100);
  EXPECT_EQ(other->x, 100);
}

TEST_F(Overwrite, WithOverwriteOffBothWriteAndTheLaterMadeWins) {
  m.to(target(), {{xOf(*box), 100}}, {.duration = 1, .ease = Ease::Linear});
  m.step(0.5);
  m.to(target(), {{xOf(*box), 0}}, {.duration = 2, .ease = Ease::Linear, .overwrite = false});
  m.step(0.5);
  // The older tween also ends in this step and writes 100, but it was made first, so the later
  // one's 37.5 overwrites it.
  EXPECT_NEAR(box->x, 50 - 50 * 0.25, 1e-9);  // the later one, from 50, writes last
  m.step(1.5);
  EXPECT_EQ(box->x, 0);
}

TEST_F(Overwrite, APausedOlderTweenLosesThePropertyToo) {
  auto older = m.to(target(), {{xOf(*box), 100}}, {.duration = 1, .ease = Ease::Linear});
  m.step(0.5);
  m.pauseAll();
  m.to(target(), {{xOf(*box), 0}}, {.duration = 0.5, .ease = Ease::Linear});
  m.step(0.5);
  EXPECT_EQ(box->x, 0);
  m.resumeAll();
  // The older tween has 0.5 s left and no property to write, so it runs out without pulling x to
  // 100.
  m.step(1);
  EXPECT_EQ(box->x, 0);
  EXPECT_FALSE(older.isActive());
}
