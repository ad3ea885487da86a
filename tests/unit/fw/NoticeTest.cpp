// The game object's stage notices and the handles that end their subscriptions
// (the signal's own rules are tested in core).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/Game.h"
#include "fw/Notice.h"

namespace {

TEST(GameNotices, FullScreenSwitchNotifiesUntilTheHandleEnds) {
  fw::GameConfig c;
  c.headless = true;
  std::optional<fw::Subscription> outliving;
  {
    fw::Game game(c);
    const std::size_t before = game.noticeHandlerCount();
    int changes = 0, resizes = 0, activations = 0;
    fw::Subscription change = game.onFullscreenChange([&] { ++changes; });
    fw::Subscription resize = game.onResize([&] { ++resizes; });
    fw::Subscription activate = game.onActivate([&] { ++activations; });
    EXPECT_EQ(game.noticeHandlerCount(), before + 3);
    game.setFullscreen(!game.fullscreen());
    EXPECT_EQ(changes, 1);
    change.reset();
    game.setFullscreen(!game.fullscreen());
    EXPECT_EQ(changes, 1) << "ended";
    // Focus regained is applied with the next frame's input.
    game.start(640, 390, std::make_unique<fw::State>());
    game.injectFocus(true);
    game.runFrame();
    EXPECT_EQ(activations, 1);
    activate.reset();
    game.injectFocus(true);
    game.runFrame();
    EXPECT_EQ(activations, 1) << "ended";
    resize.reset();
    EXPECT_EQ(game.noticeHandlerCount(), before);
    outliving = game.onActivate([] {});
  }
  EXPECT_FALSE(outliving->active());
  outliving.reset();  // ends nothing: the game is gone
}

}  // namespace
