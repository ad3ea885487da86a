// The frame loop on a real (offscreen) GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fw/Assets.h"
#include "fw/Game.h"
#include "fw/Sprite.h"

namespace {

// Counts the steps that reach the state. The counter belongs to the test and is held by reference,
// so it can still be read after a switch has destroyed the state.
struct CountingState : fw::State {
  explicit CountingState(int& updates) : updates(updates) {}
  int& updates;
  void update(fw::Frame& f) override {
    ++updates;
    // Passing the step on keeps the base state's own update running, so counting doesn't replace
    // it.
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
  // Holding the old layer keeps its address in use. Without that, the new layer could be allocated
  // at the same address and the contains checks below would mix the two up.
  const rt::ContainerPtr firstLayer = game.state()->clipLayer();
  EXPECT_TRUE(game.gameObject()->contains(firstLayer.get()));
  EXPECT_EQ(game.gameObject()->children().at(1), firstLayer);  // right above the canvas

  int updates2 = 0;
  game.switchState(std::make_unique<CountingState>(updates2));
  EXPECT_TRUE(game.gameObject()->contains(firstLayer.get()));  // not before the next frame
  game.runFrame();
  EXPECT_FALSE(game.gameObject()->contains(firstLayer.get()));
  EXPECT_TRUE(game.gameObject()->contains(game.state()->clipLayer().get()));
  // The canvas and one clip layer: the old layer was taken out, not left beside the new one.
  EXPECT_EQ(game.gameObject()->numChildren(), 2u);
  // The frame that carries out the switch also steps the new state once.
  EXPECT_EQ(updates2, 1);
}

// A state that holds the pictures it was given while it lives.
struct HoldingState : fw::State {
  explicit HoldingState(std::vector<gfx::TexturePtr> held) : held(std::move(held)) {}
  std::vector<gfx::TexturePtr> held;
};

TEST(Game, ASwitchLetsGoOfTheAssetsOnlyTheOldStateHeld) {
  fw::Game game(headless());
  fw::Assets& assets = game.assets();
  assets.put("made", game.renderer().createTexture(gfx::Image{1, 1, {1, 2, 3, 255}}));
  // Serials are remembered instead of addresses, because a texture loaded again could land where
  // the freed one was.
  const std::uint64_t madeSerial = assets.texture("made")->serial();
  gfx::TexturePtr pocket = assets.texture("pocket.png");
  const std::uint64_t cueSerial = assets.texture("cue.png")->serial(), pocketSerial = pocket->serial();
  game.start(640, 390, std::make_unique<HoldingState>(std::vector<gfx::TexturePtr>{assets.texture("cue.png"), pocket}));
  game.runFrame();
  EXPECT_EQ(assets.texture("pocket.png"), pocket) << "shared while a state holds it";

  // The next state holds the cue only.
  game.switchState(std::make_unique<HoldingState>(std::vector<gfx::TexturePtr>{assets.texture("cue.png")}));
  // Only watches the texture. The test's own pointer must be dropped before the next frame, or it
  // would keep the picture alive after the old state has gone.
  const std::weak_ptr<gfx::Texture> oldPocket = pocket;
  pocket.reset();
  game.runFrame();
  EXPECT_EQ(assets.texture("cue.png")->serial(), cueSerial) << "the new state's stays";
  EXPECT_TRUE(oldPocket.expired()) << "held by no state, it went";
  EXPECT_NE(assets.texture("pocket.png")->serial(), pocketSerial) << "and is loaded again at its next use";
  EXPECT_EQ(assets.texture("made")->serial(), madeSerial) << "one put under a name has no file to come back from";
}

TEST(Game, TheCanvasIsDrawnAsLargeAsItIsShownButNeverLargerThanTheWindow) {
  fw::Game game(headless());  // a 640x390 window
  struct Case {
    double zoom;
    int width, height;  // the canvas's pixels
  };
  // The canvas is 320x195 times the zoom, capped at the window: zoom 2 gives 640x390 exactly, and
  // zoom 4 would give 1280x780 but stays at 640x390.
  for (const Case c : {Case{1, 320, 195}, Case{2, 640, 390}, Case{4, 640, 390}}) {
    SCOPED_TRACE(c.zoom);
    game.start(320, 195, std::make_unique<fw::State>(), c.zoom);
    EXPECT_EQ(game.canvas()->width(), c.width);
    EXPECT_EQ(game.canvas()->height(), c.height);
  }
}

TEST(Game, SwitchEndsFrameworkSoundsButNotTweens) {
  fw::Game game(headless());
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  game.runFrame();
  auto loop = game.sound().play("gameBackground.ogg", 1, true);
  // Without a playing sound, the check after the switch would pass without proving anything, so
  // the test is skipped instead.
  if (!game.sound().available() || !loop->isPlaying()) GTEST_SKIP() << "no (dummy) sound device";
  bool tweenDone = false;
  game.tweens().delayedCall(0.1, [&] { tweenDone = true; });
  int updates2 = 0;
  game.switchState(std::make_unique<CountingState>(updates2));
  game.runFrame();
  EXPECT_FALSE(loop->isPlaying());
  // The delayed call is due after 0.1 s, or six frames of 1/60 s. These ten frames go well past
  // that, so a tween that survived the switch has fired.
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
  // Two frames have run since the focus was lost and the count still stands at the single step
  // made before it.
  EXPECT_EQ(updates, 1);
  game.injectFocus(true);  // coming back alone does not resume
  game.runFrame();
  EXPECT_TRUE(game.paused());
  game.injectPointer({core::PointerPhase::Press, 10, 10});
  game.runFrame();
  EXPECT_FALSE(game.paused());
  game.runFrame();
  // Three frames have run since the count was 1, and together they add one step: the paused frame,
  // the press that resumes and the frame after it.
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
  // The mapping undoes the offset and then the scale: (120 - 20) / 0.5 = 200 and (60 - 10) / 0.5 =
  // 100. canvasToStage goes the other way, 200 * 0.5 + 20 = 120.
  game.injectPointer({core::PointerPhase::Move, 120, 60});
  game.runFrame();
  EXPECT_DOUBLE_EQ(game.mouse().x, 200);
  EXPECT_DOUBLE_EQ(game.mouse().y, 100);
  const core::Vec2 back = game.canvasToStage({200, 100});
  EXPECT_DOUBLE_EQ(back.x, 120);
  EXPECT_DOUBLE_EQ(back.y, 60);
}

// The game steps 60 times a second whatever the display's frame time: a
// fast display runs frames without a step, a slow one several steps a frame,
// and a frame longer than kMaxElapsed is made up only up to it.
TEST(Game, TheGameStepsSixtyTimesASecondWhateverTheFrameTime) {
  struct Case {
    double dt;
    int frames;
    int steps;
  };
  // At 1/30 s the first frame gives 1 step and the other 29 give 2 each, so 59. At 0.2 s the first
  // gives 1 and the other four are capped at 3 each, so 13.
  for (const Case& c : {Case{1.0 / 60, 60, 60}, Case{1.0 / 144, 144, 60}, Case{1.0 / 120, 120, 60},
                        Case{1.0 / 30, 30, 59}, Case{0.2, 5, 13}}) {
    fw::GameConfig config = headless();
    config.fixedDt = c.dt;
    fw::Game game(config);
    int updates = 0;
    game.start(640, 390, std::make_unique<CountingState>(updates));
    for (int i = 0; i < c.frames; ++i) game.runFrame();
    // The first frame steps once whatever its length; 30 Hz then steps twice a frame.
    EXPECT_EQ(updates, c.steps) << c.dt;
    EXPECT_EQ(game.stepCount(), std::uint64_t(c.steps)) << c.dt;
    // The clock counts full frame time even where steps were dropped: five frames of 0.2 s read
    // 1000 ms with 13 steps. The small addend keeps a product just under a whole millisecond from
    // being floored to the one below.
    EXPECT_EQ(game.clock().millis(), std::int64_t(std::floor(c.frames * c.dt * 1000 + 1e-6))) << c.dt;
    // What the state is told has elapsed is the fixed step, not the length of the frame.
    EXPECT_DOUBLE_EQ(game.lastElapsed(), fw::Game::kStep) << c.dt;
  }
}

TEST(Game, AStallIsMadeUpWithStepsUpToTheCap) {
  fw::Game game(headless());
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  game.runFrame();
  game.injectStall(1.0 / 30);  // a 1/20 s frame
  game.runFrame();
  EXPECT_EQ(updates, 1 + 3);
  game.injectStall(0.5);  // far beyond the cap: three steps, the rest is dropped
  game.runFrame();
  EXPECT_EQ(updates, 1 + 3 + 3);
  game.runFrame();
  // Dropped time isn't carried over: the frame after the long stall steps once, as usual.
  EXPECT_EQ(updates, 1 + 3 + 3 + 1);
  EXPECT_EQ(game.clock().millis(), 600);  // 4 frames of 1/60 s, 1/30 s and 0.5 s of stalls
}

TEST(Game, InputOfAFrameWithoutAStepWaitsForTheNextStep) {
  fw::GameConfig config = headless();
  config.fixedDt = 1.0 / 144;
  fw::Game game(config);
  int updates = 0;
  game.start(640, 390, std::make_unique<CountingState>(updates));
  game.runFrame();  // the first frame steps
  game.injectKey({"SPACE", true});
  game.runFrame();  // 1/144 s: no step yet
  EXPECT_EQ(updates, 1);
  // The press is queued, not lost, and the key state doesn't change until a step can see it.
  EXPECT_FALSE(game.keys().pressed("SPACE"));
  game.runFrame();
  game.runFrame();
  // A step needs 2.4 frames of 1/144 s. Two frames after the first give 0.0139 s, too little; the
  // third brings 0.0208 s and the step, leaving 0.0042 s towards the next one.
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(game.keys().justPressed("SPACE"));
  game.runFrame();
  game.runFrame();
  game.runFrame();
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(game.keys().justPressed("SPACE"));  // one step's press
  EXPECT_TRUE(game.keys().pressed("SPACE"));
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
  // Losing focus lets go of held keys, since otherwise SPACE would stay down with no release to
  // end it.
  EXPECT_FALSE(game.keys().pressed("SPACE"));
}

}  // namespace
