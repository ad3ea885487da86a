// The runtime's own right-click menu.
#include <gtest/gtest.h>

#include "TestObjects.h"
#include "rt/ContextMenu.h"

using namespace rttest;
using core::PointerPhase;

// Drives the menu through a real stage with pointer events only, over a game object that fills the
// stage. Choosing an item does not run its action: that goes to the queue and runs at drain, so
// tests look at ran before and after draining. The stage listeners record which presses and
// releases get past the menu.
struct ContextMenuFixture : ::testing::Test {
  core::MainQueue queue;
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(640, 390);
  std::shared_ptr<rt::ContextMenu> menu = std::make_shared<rt::ContextMenu>(nullptr, queue);
  std::shared_ptr<Box> game = box("game", 0, 0, 640, 390);
  std::vector<std::string> ran, stageEvents;
  void SetUp() override {
    stage->addChild(game);
    menu->addItem("\xC2\xA9 Vantrel Games", [this] { ran.push_back("notice"); });
    menu->addItem("maker.example", [this] { ran.push_back("site"); });
    stage->setContextMenu(menu);
    stage->addEventListener(rt::EventType::MouseDown, "k",
                            [this](const rt::Event& e) { stageEvents.push_back("down " + e.target->name); });
    stage->addEventListener(rt::EventType::MouseUp, "k",
                            [this](const rt::Event& e) { stageEvents.push_back("up " + e.target->name); });
  }
  void send(PointerPhase ph, double x, double y, int b = 1) { stage->handlePointer(pointer(ph, x, y, b)); }
  void click(double x, double y) {
    send(PointerPhase::Press, x, y);
    send(PointerPhase::Release, x, y);
  }
  // The middle of item i (from 0) of the open menu.
  core::Vec2 itemPoint(int i) const {
    // Valid only while the menu is open, since opening sets its position. Item 1 is centred 1.5
    // row heights below the padding.
    return {menu->x + 20, menu->y + rt::ContextMenu::kPadding + rt::ContextMenu::rowHeight * (i + 0.5)};
  }
};

TEST_F(ContextMenuFixture, RightPressOpensOnTopInsideTheStageAndItemsRunBetweenFrames) {
  send(PointerPhase::Press, 630, 385, 3);
  ASSERT_TRUE(menu->isOpen());
  EXPECT_EQ(stage->children().back(), menu);
  // The press is 10 px from the right edge and 5 px from the bottom, so the menu has to move back
  // to fit.
  EXPECT_LE(menu->x + menu->menuWidth(), 640);
  EXPECT_LE(menu->y + menu->menuHeight(), 390);
  send(PointerPhase::Release, 630, 385, 3);
  EXPECT_TRUE(menu->isOpen());

  const core::Vec2 p = itemPoint(1);
  click(p.x, p.y);
  EXPECT_FALSE(menu->isOpen());
  EXPECT_TRUE(ran.empty());  // not inside the click
  queue.drain(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"site"}));
}

TEST_F(ContextMenuFixture, PressElsewhereOnlyClosesTheMenu) {
  int gameClicks = 0;
  game->addEventListener(rt::EventType::Click, "k", [&](const rt::Event&) { ++gameClicks; });
  send(PointerPhase::Press, 100, 100, 3);
  ASSERT_TRUE(menu->isOpen());
  // The open menu swallows both the press that closes it and the release that follows; otherwise
  // the game would get half a click.
  click(500, 50);
  EXPECT_FALSE(menu->isOpen());
  EXPECT_EQ(gameClicks, 0);
  EXPECT_TRUE(stageEvents.empty());
  queue.drain(0);
  EXPECT_TRUE(ran.empty());

  click(500, 50);  // with the menu closed the game hears clicks again
  EXPECT_EQ(gameClicks, 1);
  EXPECT_EQ(stageEvents, (std::vector<std::string>{"down game", "up game"}));
}

TEST_F(ContextMenuFixture, NoItemsOrNoMenuMeansNothingOpens) {
  menu->clearItems();
  send(PointerPhase::Press, 100, 100, 3);
  EXPECT_FALSE(menu->isOpen());
  stage->setContextMenu(nullptr);
  send(PointerPhase::Press, 100, 100, 3);
  // The game object is the only child, so no menu was added.
  EXPECT_EQ(stage->numChildren(), 1u);
}
