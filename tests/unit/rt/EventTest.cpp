// Pointer events on the stage: roll-over/out, click, press/move/release,
// keyed listeners.
#include <gtest/gtest.h>

#include "TestObjects.h"

using namespace rttest;
using core::PointerPhase;
using rt::EventType;

struct EventFixture : ::testing::Test {
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(640, 390);
  rt::ContainerPtr button = group("button", 100, 100);
  std::shared_ptr<Box> icon = box("icon", 0, 0, 50, 20);
  std::shared_ptr<Box> label = box("label", 0, 30, 50, 20);
  std::shared_ptr<Box> other = box("other", 300, 300, 20, 20);
  Recorder rec;
  void SetUp() override {
    stage->addChild(button);
    button->addChild(icon);
    button->addChild(label);
    stage->addChild(other);
  }
  void send(PointerPhase ph, double x, double y, int b = 1) { stage->handlePointer(pointer(ph, x, y, b)); }
};

TEST_F(EventFixture, RollOverAndOutReachAncestorsInOrder) {
  const auto all = {EventType::RollOver, EventType::RollOut};
  rec.listen(*button, all);
  rec.listen(*icon, all);
  rec.listen(*label, all);
  rec.listen(*other, all);
  send(PointerPhase::Move, 110, 110);  // onto icon: button first, then icon
  send(PointerPhase::Move, 112, 112);  // still on icon: nothing
  send(PointerPhase::Move, 110, 140);  // icon -> label, inside button: button hears nothing
  send(PointerPhase::Move, 310, 310);  // leave the button altogether
  const std::vector<std::string> expected = {"over:button/button", "over:icon/icon",  "out:icon/icon",
                                             "over:label/label",   "out:label/label", "out:button/button",
                                             "over:other/other"};
  EXPECT_EQ(rec.log, expected);
}

TEST_F(EventFixture, ClickNeedsPressAndReleaseOnTheSameObjectAndBubblesWithChildTarget) {
  rec.listen(*button, {EventType::Click});
  rec.listen(*stage, {EventType::Click});
  send(PointerPhase::Press, 110, 110);
  send(PointerPhase::Release, 111, 111);  // same icon: click, target icon
  send(PointerPhase::Press, 110, 110);
  send(PointerPhase::Release, 110, 140);  // icon then label: no click
  send(PointerPhase::Press, 500, 10);
  send(PointerPhase::Release, 500, 10);   // the bare stage: no click
  send(PointerPhase::Release, 110, 110);  // release with no press: no click
  const std::vector<std::string> expected = {"click:button/icon", "click:stage/icon"};
  EXPECT_EQ(rec.log, expected);
}

TEST_F(EventFixture, StageListenersSeeEveryPressMoveReleaseInStagePixels) {
  std::vector<std::string> seen;
  auto note = [&](const char* what) {
    return [&seen, what](const rt::Event& e) {
      seen.push_back(std::string(what) + " " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)) +
                     " " + e.target->name);
    };
  };
  stage->addEventListener(EventType::MouseDown, "k", note("down"));
  stage->addEventListener(EventType::MouseMove, "k", note("move"));
  stage->addEventListener(EventType::MouseUp, "k", note("up"));
  core::PointerEvent t = pointer(PointerPhase::Press, 110, 110);
  t.touch = true;
  stage->handlePointer(t);  // on the icon: bubbles up to the stage
  t.phase = PointerPhase::Move;
  t.x = 500;
  stage->handlePointer(t);  // over nothing: the stage is the target
  t.phase = PointerPhase::Release;
  stage->handlePointer(t);
  send(PointerPhase::Press, 5, 5, 3);  // a right press is no press (the context menu's)
  send(PointerPhase::Release, 5, 5, 3);
  const std::vector<std::string> expected = {"down 110,110 icon", "move 500,110 stage", "up 500,110 stage"};
  EXPECT_EQ(seen, expected);
}

TEST_F(EventFixture, KeyedListenersDedupeKeepOrderAndSeeASnapshot) {
  std::vector<std::string> order;
  stage->addEventListener(EventType::MouseDown, "controller", [&](const rt::Event&) {
    order.push_back("controller");
    // Added during dispatch: runs from the next event on.
    stage->addEventListener(EventType::MouseUp, "controller", [&](const rt::Event&) { order.push_back("up"); });
  });
  stage->addEventListener(EventType::MouseDown, "tutorial", [&](const rt::Event&) { order.push_back("tutorial"); });
  // Same key again: replaces, keeps the controller first.
  stage->addEventListener(EventType::MouseDown, "controller", [&](const rt::Event&) {
    order.push_back("controller2");
    stage->removeEventListener(EventType::MouseDown, "tutorial");  // still runs this time (snapshot)
  });
  send(PointerPhase::Press, 1, 1);
  send(PointerPhase::Press, 1, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"controller2", "tutorial", "controller2"}));
  EXPECT_TRUE(stage->hasEventListener(EventType::MouseDown));
  stage->removeEventListener(EventType::MouseDown, "controller");
  EXPECT_FALSE(stage->hasEventListener(EventType::MouseDown));
}

TEST_F(EventFixture, ListenerMayRemoveItsOwnObjectDuringDispatch) {
  int clicks = 0;
  icon->addEventListener(EventType::Click, "k", [&](const rt::Event& e) {
    ++clicks;
    button->removeChild(icon);
    icon.reset();  // the tree and the test dropped it; dispatch must hold on
  });
  button->addEventListener(EventType::Click, "k", [&](const rt::Event& e) { ++clicks; });
  send(PointerPhase::Press, 110, 110);
  send(PointerPhase::Release, 110, 110);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventFixture, RollOutWhenTheObjectMovesAwayFromAStillPointer) {
  rec.listen(*icon, {EventType::RollOver, EventType::RollOut});
  send(PointerPhase::Move, 110, 110);
  icon->x = 200;
  stage->enterFrame();
  EXPECT_EQ(rec.log, (std::vector<std::string>{"over:icon/icon", "out:icon/icon"}));
}

TEST_F(EventFixture, TransparentObjectsGetNoRollOverButLetItThrough) {
  label->y = 0;  // label now lies on the icon
  label->mouseEnabled = false;
  rec.listen(*icon, {EventType::RollOver});
  rec.listen(*label, {EventType::RollOver});
  send(PointerPhase::Move, 110, 110);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"over:icon/icon"}));
}
