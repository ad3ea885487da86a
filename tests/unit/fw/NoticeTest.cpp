// Stage notices and the handles that end their subscriptions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/Game.h"
#include "fw/Notice.h"

namespace {

TEST(Notice, AHandleEndsItsSubscriptionWhenDestroyedResetOrReplaced) {
  fw::Notice notice;
  int runs = 0;
  {
    fw::Subscription s = notice.subscribe([&] { ++runs; });
    notice.notify();
    EXPECT_TRUE(s.active());
  }
  notice.notify();
  EXPECT_EQ(runs, 1) << "destroyed";

  fw::Subscription s = notice.subscribe([&] { ++runs; });
  s.reset();
  EXPECT_FALSE(s.active());
  s.reset();  // twice is harmless
  notice.notify();
  EXPECT_EQ(runs, 1) << "reset";

  // Moving hands the subscription on; the moved-from handle ends nothing.
  fw::Subscription first = notice.subscribe([&] { ++runs; });
  fw::Subscription moved = std::move(first);
  first.reset();
  notice.notify();
  EXPECT_EQ(runs, 2) << "moved";
  // Assigning over a handle ends the subscription it held.
  moved = notice.subscribe([&] { runs += 10; });
  notice.notify();
  EXPECT_EQ(runs, 12) << "replaced";
  EXPECT_EQ(notice.handlerCount(), 1u);
  moved = fw::Subscription();
  EXPECT_EQ(notice.handlerCount(), 0u);
}

TEST(Notice, HandlersRunInOrderAndChangesDuringANoticeAreSafe) {
  fw::Notice notice;
  std::vector<std::string> log;
  fw::Subscription a, b, c, late;
  a = notice.subscribe([&] {
    log.push_back("a");
    // Subscribed now, runs from the next notice on.
    if (!late.active()) late = notice.subscribe([&] { log.push_back("late"); });
  });
  b = notice.subscribe([&] {
    log.push_back("b");
    c.reset();  // ended before its turn: it does not run
  });
  c = notice.subscribe([&] { log.push_back("c"); });
  notice.notify();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  log.clear();
  notice.notify();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));
}

TEST(Notice, AHandlerMayEndItsOwnSubscription) {
  fw::Notice notice;
  // The handler's captures must stay alive until it returns.
  auto words = std::make_shared<std::string>("still here");
  std::string seen;
  fw::Subscription self;
  self = notice.subscribe([&, words] {
    self.reset();
    seen = *words;
  });
  words.reset();
  notice.notify();
  EXPECT_EQ(seen, "still here");
  EXPECT_EQ(notice.handlerCount(), 0u);
  seen.clear();
  notice.notify();
  EXPECT_EQ(seen, "");
}

TEST(Notice, AHandleMayOutliveItsNotice) {
  fw::Subscription s;
  {
    fw::Notice notice;
    s = notice.subscribe([] {});
    EXPECT_TRUE(s.active());
  }
  EXPECT_FALSE(s.active());
  s.reset();
}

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
