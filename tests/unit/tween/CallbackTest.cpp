// Callbacks that change the manager or destroy targets in the middle of a step.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TweenFixture.h"

using tween::Manager;
using tween::Target;

// A new manager and two boxes for each test. Callbacks reach these members by reference, so they
// can drop a box or call the manager while step() is still on the stack. Tweens take their turns
// in the order they were made, which is why the tests make the one that interferes first and the
// one it affects second.
class Callbacks : public ::testing::Test {
 protected:
  Manager m;
  std::shared_ptr<Box> a = std::make_shared<Box>();
  std::shared_ptr<Box> b = std::make_shared<Box>();
};

TEST_F(Callbacks, OnCompleteKillsAll) {
  bool laterCompleted = false;
  m.to(Target::of(a), {{xOf(*a), 1}}, {.duration = 0.1, .onComplete = [&] { m.killAll(); }});
  m.to(Target::of(b), {{xOf(*b), 1}}, {.duration = 0.1, .onComplete = [&] { laterCompleted = true; }});
  // The step is longer than both durations, so b would also finish here if the kill did not take
  // effect at once.
  m.step(0.2);
  EXPECT_FALSE(laterCompleted);  // killed before its turn in the same step
  EXPECT_EQ(b->x, 0);
  EXPECT_FALSE(m.exists());
}

TEST_F(Callbacks, OnCompleteStartsTweensThatRunFromTheNextStep) {
  int chained = 0;
  // Held in a std::function because the body has to name itself; a lambda stored with auto could
  // not.
  std::function<void()> chain = [&] {
    ++chained;
    m.to(Target::of(a), {{xOf(*a), a->x + 10}}, {.duration = 0, .onComplete = chain});
  };
  m.delayedCall(0, chain);
  m.step(0.1);
  EXPECT_EQ(chained, 1);  // the new one waits for the next step: no endless loop
  m.step(0.1);
  EXPECT_EQ(chained, 2);
  // The second step ran the tween from 0 to 10. Its callback then made another one towards 20,
  // which has not run yet.
  EXPECT_EQ(a->x, 10);
  // The waiting tween's callback refers to the local chain, so it is removed before chain goes out
  // of scope.
  m.killAll();
}

TEST_F(Callbacks, OnCompleteStartsATweenOfItsOwnTargetAndProperty) {
  m.to(Target::of(a), {{xOf(*a), 10}}, {.duration = 0.1, .onComplete = [&] {
                                          m.to(Target::of(a), {{xOf(*a), 0}}, {.duration = 0.1});
                                        }});
  m.step(0.1);
  EXPECT_EQ(a->x, 10);
  // Back from 10 to 0: the finished tween must not write its end value again over its replacement.
  m.step(0.1);
  EXPECT_EQ(a->x, 0);
  EXPECT_FALSE(m.exists());
}

TEST_F(Callbacks, OnCompleteDestroysTheTargetOfATweenLaterInTheStep) {
  bool bUpdated = false;
  // The test holds the only shared_ptr to b, so this destroys the box while its tween still waits
  // for its turn.
  m.to(Target::of(a), {{xOf(*a), 1}}, {.duration = 0.1, .onComplete = [&] { b.reset(); }});
  m.to(Target::of(b), {{xOf(*b), 1}}, {.duration = 1, .onUpdate = [&] { bUpdated = true; }});
  m.step(0.2);
  EXPECT_FALSE(bUpdated);
  EXPECT_FALSE(m.exists());
}

TEST_F(Callbacks, OnCompleteDestroysItsOwnTarget) {
  m.to(Target::of(a), {{xOf(*a), 1}}, {.duration = 0.1, .onComplete = [&] { a.reset(); }});
  m.step(0.2);
  EXPECT_EQ(a, nullptr);
  EXPECT_FALSE(m.exists());
}

TEST_F(Callbacks, OnUpdateThatDestroysTheTargetOrKillsTheTweenStopsTheCompletion) {
  bool aDone = false, bDone = false;
  // Declared first so that onUpdate can capture it. It is assigned before step() runs, so the
  // callback finds the real handle.
  tween::TweenHandle bHandle;
  m.to(Target::of(a), {{xOf(*a), 1}},
       {.duration = 0.1, .onUpdate = [&] { a.reset(); }, .onComplete = [&] { aDone = true; }});
  bHandle = m.to(Target::of(b), {{xOf(*b), 1}},
                 {.duration = 0.1, .onUpdate = [&] { bHandle.kill(); }, .onComplete = [&] { bDone = true; }});
  // Both tweens reach their end in this step, so onComplete is due straight after onUpdate and has
  // to be cancelled in between.
  m.step(0.2);
  EXPECT_FALSE(aDone);
  EXPECT_FALSE(bDone);
  EXPECT_FALSE(m.exists());
}

TEST_F(Callbacks, OnCompletePausesAllAndTheRestOfTheStepHonoursIt) {
  tween::TweenHandle made;
  m.to(Target::of(a), {{xOf(*a), 1}}, {.duration = 0.1, .onComplete = [&] {
                                         m.pauseAll();
                                         made = m.to(Target::of(a), {{yOf(*a), 1}}, {.duration = 0.1});
                                       }});
  auto later = m.to(Target::of(b), {{xOf(*b), 1}}, {.duration = 1});
  m.step(0.2);
  EXPECT_TRUE(later.isPaused());
  // The pause came before this tween's turn, so it did not move even in the step that was already
  // under way.
  EXPECT_EQ(b->x, 0);
  m.step(0.2);
  EXPECT_EQ(a->y, 1);  // made after the pause: runs
  EXPECT_FALSE(made.isActive());
  EXPECT_TRUE(m.exists());
}

TEST_F(Callbacks, StepFromInsideACallbackDoesNothing) {
  int completes = 0;
  // If the inner step counted, its 10 seconds would carry b past its 0.5 and complete it.
  m.to(Target::of(a), {{xOf(*a), 1}}, {.duration = 0.5, .onUpdate = [&] { m.step(10); }});
  m.to(Target::of(b), {{xOf(*b), 1}}, {.duration = 0.5, .onComplete = [&] { ++completes; }});
  m.step(0.1);
  EXPECT_EQ(completes, 0);
  EXPECT_LT(b->x, 1);
}

TEST_F(Callbacks, ACallbackThatThrowsLeavesTheManagerWorking) {
  m.to(Target::of(a), {{xOf(*a), 1}}, {.duration = 0.1, .onComplete = [] { throw std::runtime_error("boom"); }});
  m.to(Target::of(b), {{xOf(*b), 1}}, {.duration = 0.5});
  EXPECT_THROW(m.step(0.2), std::runtime_error);
  // If the throw left the manager believing a step was still running, this call would be ignored
  // as a nested one and b would stop short of 1.
  m.step(0.5);
  EXPECT_EQ(b->x, 1);
  EXPECT_FALSE(m.exists());
}
