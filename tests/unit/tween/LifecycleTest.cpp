// Starting, pausing, killing and the exists() query that the end of a shot waits on.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "TweenFixture.h"

using tween::Ease;
using tween::Manager;
using tween::Target;

// A new manager and one box for each test. target() builds a new Target on each call, and Targets
// made from the same box count as the same object, which killTweensOf() depends on. Time moves
// only through step(), so the expected values follow from the sum of the steps.
class Lifecycle : public ::testing::Test {
 protected:
  Manager m;
  std::shared_ptr<Box> box = std::make_shared<Box>();
  Target target() { return Target::of(box); }
};

TEST_F(Lifecycle, ExistsWhileDelayedRunningOrPausedButNotWhenFinished) {
  EXPECT_FALSE(m.exists());
  auto h = m.to(target(), {{xOf(*box), 10}}, {.duration = 1, .delay = 0.5});
  EXPECT_TRUE(m.exists());  // delayed
  m.step(0.25);
  EXPECT_TRUE(m.exists());
  EXPECT_EQ(box->x, 0);
  // 0.25 s is already used, so this step spends 0.25 s on the rest of the delay and plays the
  // tween for 0.25 s.
  m.step(0.5);  // started, running
  EXPECT_TRUE(m.exists());
  h.pause();
  m.step(5);
  EXPECT_TRUE(m.exists());  // paused
  EXPECT_TRUE(h.isPaused());
  h.resume();
  // The five paused seconds do not count: 0.25 s played before the pause plus 0.75 s makes the
  // full second.
  m.step(0.75);
  EXPECT_FALSE(m.exists());  // finished
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(box->x, 10);
  EXPECT_EQ(m.count(), 0u);
}

TEST_F(Lifecycle, StartValueIsReadWhenTheDelayEndsNotWhenMade) {
  box->x = 0;
  m.to(target(), {{xOf(*box), 100}}, {.duration = 1, .delay = 1, .ease = Ease::Linear});
  m.step(0.5);
  box->x = 50;  // moved by someone else during the delay
  m.step(0.5);  // starts now, from 50
  EXPECT_EQ(box->x, 50);
  m.step(0.5);
  // Halfway from 50 to 100. A start value read when the tween was made would give 50 here instead.
  EXPECT_NEAR(box->x, 75, 1e-9);
}

TEST_F(Lifecycle, TimeLeftOverFromTheDelayRunsTheTween) {
  m.to(target(), {{xOf(*box), 100}}, {.duration = 1, .delay = 0.5, .ease = Ease::Linear});
  // 0.75 s less the 0.5 s delay leaves 0.25 s of play, a quarter of the way to 100.
  m.step(0.75);
  EXPECT_NEAR(box->x, 25, 1e-6);
}

TEST_F(Lifecycle, StepsThatSumShortOfTheDurationStillEndOnTime) {
  bool done = false;
  m.to(target(), {{xOf(*box), 1}}, {.duration = 1, .onComplete = [&] { done = true; }});
  // A strict comparison with the duration would keep the tween alive for one more frame.
  run(m, 10, 0.1);  // 0.1 ten times is 0.9999999999999999
  EXPECT_TRUE(done);
}

TEST_F(Lifecycle, ZeroDurationJumpsToTheEndAtTheNextStep) {
  int updates = 0, completes = 0;
  // No duration is given, so this relies on the default, and even a step of zero seconds must
  // finish the tween.
  m.to(target(), {{xOf(*box), 7}}, {.onUpdate = [&] { ++updates; }, .onComplete = [&] { ++completes; }});
  EXPECT_EQ(box->x, 0);  // nothing happens when it is made
  EXPECT_TRUE(m.exists());
  m.step(0);
  EXPECT_EQ(box->x, 7);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(m.exists());
}

TEST_F(Lifecycle, DelayedCallIsAPausableKillableTween) {
  int calls = 0;
  auto h = m.delayedCall(1, [&] { ++calls; });
  EXPECT_TRUE(m.exists());
  m.step(0.5);
  m.pauseAll();
  m.step(10);
  EXPECT_EQ(calls, 0);
  m.resumeAll();
  // 0.5 s before the pause and 0.5 s after it make up the one second; the ten in between are not
  // counted.
  m.step(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(m.exists());

  auto killed = m.delayedCall(0.1, [&] { ++calls; });
  killed.kill();
  m.step(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(Lifecycle, PauseAllPausesOnlyTheTweensThatExistThen) {
  auto other = std::make_shared<Box>();
  auto before = m.to(target(), {{xOf(*box), 10}}, {.duration = 1});
  m.step(0.5);
  // The default ease is in use, so the value is recorded rather than worked out.
  const double xAtPause = box->x;
  m.pauseAll();
  auto after = m.to(Target::of(other), {{xOf(*other), 10}}, {.duration = 1});
  m.step(2);
  EXPECT_EQ(box->x, xAtPause);
  EXPECT_TRUE(before.isPaused());
  EXPECT_EQ(other->x, 10);  // made after the pause: ran to its end
  EXPECT_TRUE(m.exists());  // the paused one still holds
  m.resumeAll();
  m.step(0.5);
  EXPECT_EQ(box->x, 10);
  EXPECT_FALSE(m.exists());
}

// resume(token) undoes one pauseAll(): a tween paused by its own handle before
// it stays paused, one paused by a merged later pauseAll() resumes too, and a
// token resumes once.
TEST_F(Lifecycle, ATokenResumesOnlyWhatItsPauseAllPaused) {
  auto own = std::make_shared<Box>(), first = std::make_shared<Box>(), later = std::make_shared<Box>();
  auto ownHandle = m.to(Target::of(own), {{xOf(*own), 10}}, {.duration = 1, .ease = Ease::Linear});
  m.to(Target::of(first), {{xOf(*first), 10}}, {.duration = 1, .ease = Ease::Linear});
  ownHandle.pause();
  auto token = m.pauseAll();
  m.to(Target::of(later), {{xOf(*later), 10}}, {.duration = 1, .ease = Ease::Linear});
  m.step(0.5);
  // Only later is newly paused by this second call, as own and first are already standing still.
  // Merging puts it into the same token, so one resume() frees first and later together.
  token.merge(m.pauseAll());
  m.step(0.5);
  EXPECT_EQ(first->x, 0);
  EXPECT_EQ(later->x, 5);
  m.resume(token);
  EXPECT_TRUE(token.empty());
  m.step(0.25);
  EXPECT_EQ(own->x, 0) << "paused on its own, before the pause-all";
  EXPECT_TRUE(ownHandle.isPaused());
  // first never moved before the pause, so 0.25 s takes it to 2.5, while later goes on from 5 to
  // 7.5.
  EXPECT_EQ(first->x, 2.5);
  EXPECT_EQ(later->x, 7.5);
  ownHandle.pause();
  m.resume(token);  // spent: changes nothing
  EXPECT_TRUE(ownHandle.isPaused());
}

TEST_F(Lifecycle, ResumeAllWithNothingPausedAndHandleCallsOnDeadTweensAreHarmless) {
  m.resumeAll();
  tween::TweenHandle empty;  // an "empty tween"
  empty.pause();
  empty.resume();
  empty.kill();
  EXPECT_FALSE(empty.isActive());

  auto h = m.to(target(), {{xOf(*box), 1}}, {.duration = 0.1});
  m.killAll();
  h.kill();  // killed twice
  // Resuming through an old handle must not bring a killed tween back.
  h.resume();
  EXPECT_FALSE(h.isActive());
  auto finished = m.to(target(), {{xOf(*box), 2}}, {.duration = 0.1});
  m.step(1);
  finished.kill();
  finished.pause();
  EXPECT_FALSE(finished.isActive());
  EXPECT_FALSE(m.exists());
}

TEST_F(Lifecycle, KillRunsNoCallbackAndLeavesTheValueWhereItIs) {
  bool completed = false;
  auto h =
      m.to(target(), {{xOf(*box), 10}}, {.duration = 1, .ease = Ease::Linear, .onComplete = [&] { completed = true; }});
  m.step(0.5);
  h.kill();
  EXPECT_FALSE(m.exists());
  // The tween would have reached 10 in this second; x staying at 5 shows that the kill neither
  // finished it nor rewound it.
  m.step(1);
  EXPECT_FALSE(completed);
  EXPECT_NEAR(box->x, 5, 1e-6);
}

TEST_F(Lifecycle, KillTweensOfKillsOnlyThatTargetsTweens) {
  auto other = std::make_shared<Box>();
  m.to(target(), {{xOf(*box), 10}}, {.duration = 1});
  m.to(target(), {{yOf(*box), 10}}, {.duration = 1, .delay = 1});
  m.to(Target::of(other), {{xOf(*other), 10}}, {.duration = 1});
  m.delayedCall(1, [] {});
  m.killTweensOf(box);
  // Both tweens of box go, including the one still in its delay. The tween of other and the
  // delayed call, which has no target, remain.
  EXPECT_EQ(m.count(), 2u);
  m.step(2);
  EXPECT_EQ(box->x, 0);
  EXPECT_EQ(other->x, 10);
}

TEST_F(Lifecycle, DeadTargetIsDroppedSilently) {
  bool called = false;
  auto flag = [&] { called = true; };
  m.to(target(), {{xOf(*box), 10}}, {.duration = 1, .onUpdate = flag, .onComplete = flag});
  auto paused = m.to(target(), {{yOf(*box), 10}}, {.duration = 1, .onComplete = flag});
  // A paused tween normally keeps exists() true, so this checks that a dead target outweighs the
  // pause.
  paused.pause();
  box.reset();
  // No step has run since the reset, so exists() itself has to notice that the target is gone.
  EXPECT_FALSE(m.exists());  // nothing left that anyone waits for
  m.step(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(m.count(), 0u);
  EXPECT_FALSE(paused.isActive());
}

TEST_F(Lifecycle, PartOfAnOwnerLivesAsLongAsTheOwner) {
  auto owner = std::make_shared<std::pair<Box, int>>();
  Box& part = owner->first;
  // The part has no shared_ptr of its own, so its lifetime is tied to the owner that contains it.
  m.to(Target::partOf(&part, owner), {{xOf(part), 10}}, {.duration = 1});
  m.step(0.5);
  EXPECT_GT(part.x, 0);
  owner.reset();
  m.step(0.5);  // would write into freed memory if it were not dropped
  EXPECT_FALSE(m.exists());
}

TEST_F(Lifecycle, BadOptionsAreRefusedWithAClearError) {
  EXPECT_THROW(m.to(target(), {{xOf(*box), 1}}, {.duration = -1}), std::invalid_argument);
  EXPECT_THROW(m.to(target(), {{xOf(*box), 1}}, {.delay = std::nan("")}), std::invalid_argument);
  // -1 means endless, so -2 is the first whole number below the accepted range.
  EXPECT_THROW(m.to(target(), {{xOf(*box), 1}}, {.repeat = -2}), std::invalid_argument);
  EXPECT_THROW(m.to(target(), {{tween::Property{"x", nullptr, nullptr}, 1}}), std::invalid_argument);
  EXPECT_THROW(m.to(target(), {{xOf(*box), INFINITY}}), std::invalid_argument);
  // A refused call must leave nothing behind, or whoever waits on exists() would wait for a tween
  // that was never made.
  EXPECT_FALSE(m.exists());
}

TEST_F(Lifecycle, NegativeOrNonFiniteStepsMoveNothing) {
  m.to(target(), {{xOf(*box), 10}}, {.duration = 1, .ease = Ease::Linear});
  m.step(0.5);
  m.step(-3);
  // A NaN added to the elapsed time would stick, and no later comparison with the duration would
  // come out true.
  m.step(std::nan(""));
  EXPECT_NEAR(box->x, 5, 1e-6);
}

TEST_F(Lifecycle, AnglesAreTweenedAsPlainNumbers) {
  box->x = 170;
  m.to(target(), {{xOf(*box), -170}}, {.duration = 1, .ease = Ease::Linear});
  // From 170 to -170 is a change of -340, so half of it lands on 0. A shortest-turn rule would
  // cover only 20 degrees and pass through 180.
  m.step(0.5);
  EXPECT_NEAR(box->x, 0, 1e-6);  // the long way round, through 0
}
