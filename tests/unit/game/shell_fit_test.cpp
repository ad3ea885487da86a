// The device fit figures and the fit computation on a real headless game.
#include <gtest/gtest.h>

#include "fw/Game.h"
#include "shell/DeviceFit.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/zutil.h"
#include "startup/Main.h"

namespace {

TEST(DeviceFit, SmallerRatioWinsAndCentringSplitsTheSpare) {
  struct Case {
    double w, h, scale, x, y;
  } cases[] = {
      {960, 540, 1.44, 19.2, 0},                                  // height-bound
      {640, 375, 1, 0, 0},                                        // design size
      {800, 600, 1.25, 0, 65.625},                                // width-bound: spare height above and below
      {1280, 750, 2, 0, 0},                                       // exactly in proportion: the width ratio stands
      {375, 640, 375.0 / 640, 0, (640 - 375 * 375.0 / 640) / 2},  // portrait
  };
  for (const auto& c : cases) {
    const double s = deviceFitScale(c.w, c.h, 640, 375);
    EXPECT_NEAR(s, c.scale, 1e-12) << c.w << "x" << c.h;
    const core::Vec2 at = centredPosition(c.w, c.h, s);
    EXPECT_NEAR(at.x, c.x, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(at.y, c.y, 1e-9) << c.w << "x" << c.h;
  }
}

TEST(DeviceMain, FitsBeforeTheFrameworkStartsAndAgainOnAStageEvent) {
  GlobalVars::vars.clear();
  fw::GameConfig c;
  c.headless = true;
  c.windowWidth = 960;
  c.windowHeight = 540;
  {
    fw::Game game(c);
    EXPECT_THROW(zutil::randomRange(1, 15), std::logic_error);  // no game object yet
    auto main = Main::create(game, Edition::Device, services::Config{});
    // The draws come from the game's own random source.
    const double draw = zutil::randomRange(1, 15);
    core::Random same(c.seed);
    EXPECT_EQ(draw, std::floor(same.next() * 15) + 1);
    EXPECT_DOUBLE_EQ(keys::deviceScale.get(), 1.44);
    EXPECT_DOUBLE_EQ(main->deviceScale, 1.44);
    EXPECT_DOUBLE_EQ(keys::screenResolutionX.get(), 960);
    EXPECT_DOUBLE_EQ(keys::screenResolutionY.get(), 540);
    EXPECT_DOUBLE_EQ(game.gameObject()->scaleX, 1.44);
    EXPECT_NEAR(game.gameObject()->x, 19.2, 1e-9);  // centred from the logo state on
    EXPECT_DOUBLE_EQ(game.gameObject()->y, 0);
    EXPECT_TRUE(keys::onDevice.on());
    EXPECT_EQ(keys::cueShotForce.value(), Value(0));
    EXPECT_TRUE(game.mouse().systemCursorHidden());

    // The boards' placement on top of the fit.
    game.gameObject()->x = 0;
    main->scaleAndCentre();
    EXPECT_NEAR(game.gameObject()->x, 19.2, 1e-9);
    EXPECT_DOUBLE_EQ(game.gameObject()->y, 0);

    // A stage event recomputes from the screen and centres again.
    main->deviceScale = 0;
    keys::deviceScale.set(0);
    game.gameObject()->scaleX = 3;
    game.gameObject()->x = 0;
    game.setFullscreen(!game.fullscreen());
    EXPECT_DOUBLE_EQ(keys::deviceScale.get(), 1.44);
    EXPECT_DOUBLE_EQ(game.gameObject()->scaleX, 1.44);
    EXPECT_NEAR(game.gameObject()->x, 19.2, 1e-9);

    // The phone turned upright: the width bounds the scale, the spare height splits.
    game.injectResize(540, 960);
    game.runFrame();
    const double upright = 540.0 / 640;
    EXPECT_DOUBLE_EQ(keys::screenResolutionX.get(), 540);
    EXPECT_DOUBLE_EQ(keys::deviceScale.get(), upright);
    EXPECT_DOUBLE_EQ(game.gameObject()->scaleY, upright);
    EXPECT_NEAR(game.gameObject()->x, 0, 1e-9);
    EXPECT_NEAR(game.gameObject()->y, (960 - 375 * upright) / 2, 1e-9);
  }
  GlobalVars::vars.clear();
}

}  // namespace
