// Stepping the display tree a frame: every child of the moment steps once,
// whatever the children's frame work does to the tree.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "TestObjects.h"

namespace {

// Runs its frame work, counting its steps.
class Stepper : public rt::DisplayObject {
 public:
  explicit Stepper(std::function<void()> work = {}) : work_(std::move(work)) {}
  void enterFrame() override {
    ++steps;
    if (work_) work_();
  }
  int steps = 0;

 private:
  std::function<void()> work_;
};

TEST(FrameStepTest, ChildrenAddedOrRemovedDuringTheStepWaitForTheNext) {
  auto root = rttest::group("root");
  auto late = std::make_shared<Stepper>();
  auto second = std::make_shared<Stepper>();
  auto first = std::make_shared<Stepper>([&] {
    root->removeChild(second);
    root->addChild(late);
  });
  root->addChild(first);
  root->addChild(second);
  root->enterFrame();
  EXPECT_EQ(first->steps, 1);
  EXPECT_EQ(second->steps, 1) << "removed during the step, stepped in it";
  EXPECT_EQ(late->steps, 0) << "added during the step";
  root->enterFrame();
  EXPECT_EQ(first->steps, 2);
  EXPECT_EQ(second->steps, 1);
  EXPECT_EQ(late->steps, 1);
}

TEST(FrameStepTest, AContainerDroppedByItsOwnChildFinishesItsStep) {
  auto holder = rttest::group("holder");
  auto inner = rttest::group("inner");
  holder->addChild(inner);
  std::weak_ptr<rt::DisplayObjectContainer> weakInner = inner;
  auto after = std::make_shared<Stepper>();
  inner->addChild(std::make_shared<Stepper>([&] { holder->removeChild(weakInner.lock()); }));
  inner->addChild(after);
  inner.reset();  // the holder has the only hold
  holder->enterFrame();
  EXPECT_EQ(after->steps, 1);
  EXPECT_TRUE(weakInner.expired()) << "let go once its step is over";
}

TEST(FrameStepTest, AStepFromInsideTheSameContainersStepLeavesTheOuterStepsChildren) {
  auto root = rttest::group("root");
  int otherSteps = 0;
  bool again = true;
  root->addChild(std::make_shared<Stepper>([&] {
    if (!std::exchange(again, false)) return;
    root->removeChild(root->children().back());  // only the outer step still holds it
    root->enterFrame();
  }));
  root->addChild(std::make_shared<Stepper>([&] { ++otherSteps; }));
  root->enterFrame();
  EXPECT_EQ(otherSteps, 1) << "stepped by the outer step, which began with it";
  EXPECT_EQ(root->numChildren(), 1u);
}

}  // namespace
