// The frame loop on a real (offscreen) GL context.
#include <gtest/gtest.h>

#include "fw/Game.h"
#include "fw/Sprite.h"

namespace {

struct CountingState : fw::State {
  explicit CountingState(int& updates) : updates(updates) {}
  int& updates;
  void update(fw::Frame& f) override {
    ++updates;
    fw::State::update(f);
  }
};

fw::GameConfig headless() {
  fw::GameConfig c;
  c.headless = true;
  c.windowWidth = 640;
  c.windowHeight = 390;
  return c;
}

TEST(Game, SwitchMovesTheClipLayerAndDropsTheOldState) {
  fw::Game game(headless());
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  game.runFrame();
  const rt::ContainerPtr firstLayer = game.state()->clipLayer();
  EXPECT_TRUE(game.gameObject()->contains(firstLayer.get()));
  EXPECT_EQ(game.gameObject()->children().at(1), firstLayer);  // right above the canvas

  int updates2 = 0;
  game.switchState(std::make_unique<CountingState>(updates2));
  EXPECT_TRUE(game.gameObject()->contains(firstLayer.get()));  // not before the next frame
  game.runFrame();
  EXPECT_FALSE(game.gameObject()->contains(firstLayer.get()));
  EXPECT_TRUE(game.gameObject()->contains(game.state()->clipLayer().get()));
  EXPECT_EQ(game.gameObject()->numChildren(), 2u);
  EXPECT_EQ(updates2, 1);
}

TEST(Game, SwitchEndsFrameworkSoundsButNotTweens) {
  fw::Game game(headless());
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  game.runFrame();
  auto loop = game.sound().play("gameBackground.ogg", 1, true);
  if (!game.sound().available() || !loop->isPlaying()) GTEST_SKIP() << "no (dummy) sound device";
  bool tweenDone = false;
  game.tweens().delayedCall(0.1, [&] { tweenDone = true; });
  int updates2 = 0;
  game.switchState(std::make_unique<CountingState>(updates2));
  game.runFrame();
  EXPECT_FALSE(loop->isPlaying());
  for (int i = 0; i < 10; ++i) game.runFrame();
  EXPECT_TRUE(tweenDone);
}

TEST(Game, FocusLossPausesAndAClickResumes) {
  fw::Game game(headless());
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  game.runFrame();
  game.injectFocus(false);
  game.runFrame();
  game.runFrame();
  EXPECT_TRUE(game.paused());
  EXPECT_EQ(updates, 1);
  game.injectFocus(true);  // coming back alone does not resume
  game.runFrame();
  EXPECT_TRUE(game.paused());
  game.injectPointer({core::PointerPhase::Press, 10, 10});
  game.runFrame();
  EXPECT_FALSE(game.paused());
  game.runFrame();
  EXPECT_EQ(updates, 2);
}

TEST(Game, MouseIsInCanvasPixelsThroughTheScaledGameObject) {
  fw::Game game(headless());
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  auto& g = *game.gameObject();
  g.scaleX = g.scaleY = 0.5;
  g.x = 20;
  g.y = 10;
  game.injectPointer({core::PointerPhase::Move, 120, 60});
  game.runFrame();
  EXPECT_DOUBLE_EQ(game.mouse().x, 200);
  EXPECT_DOUBLE_EQ(game.mouse().y, 100);
  const core::Vec2 back = game.canvasToStage({200, 100});
  EXPECT_DOUBLE_EQ(back.x, 120);
  EXPECT_DOUBLE_EQ(back.y, 60);
}

TEST(Game, HeadlessTimeIsFixedAndElapsedIsCapped) {
  fw::GameConfig c = headless();
  c.fixedDt = 0.2;
  fw::Game game(c);
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  for (int i = 0; i < 5; ++i) game.runFrame();
  EXPECT_EQ(game.clock().millis(), 1000);              // the clock follows the frame time
  EXPECT_DOUBLE_EQ(game.lastElapsed(), fw::Game::kMaxElapsed);  // the step does not
}

TEST(Game, KeysArePressedForOneFrameAndHeldUntilReleased) {
  fw::Game game(headless());
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  game.injectKey({"SPACE", true});
  game.runFrame();
  EXPECT_TRUE(game.keys().justPressed("SPACE"));
  game.runFrame();
  EXPECT_FALSE(game.keys().justPressed("SPACE"));
  EXPECT_TRUE(game.keys().pressed("SPACE"));
  game.injectFocus(false);  // a release we will never see
  game.runFrame();
  EXPECT_FALSE(game.keys().pressed("SPACE"));
}

}  // namespace
