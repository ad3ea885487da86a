// The feed-post confirmation ends each post with exactly one outcome, chosen
// by the player through the stand-in.
#include "Fixture.h"
#include "rt/TextField.h"

namespace {

using services::PostEvent;

struct PostConfirm : svtest::OverlayTest {
  int completed = 0, cancelled = 0;
  std::vector<core::Subscription> subscriptions;

  void listen(services::LocalPlayerServices& players) {
    subscriptions.push_back(players.subscribe(PostEvent::Completed, [this] { ++completed; }));
    subscriptions.push_back(players.subscribe(PostEvent::Cancelled, [this] { ++cancelled; }));
  }
  services::FeedPost gamePost() {
    services::FeedPost post;
    post.title = "Share this game with your friends.";
    return post;
  }
};

TEST_F(PostConfirm, PostAndCancelEndThePostThroughTheStandIn) {
  struct Case {
    const char* button;
    int completed, cancelled;
  } cases[] = {{"postButton", 1, 0}, {"cancelButton", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    completed = cancelled = 0;
    auto players = connected();
    listen(*players);
    serviceview::Watch watch = overlays->watch(*players);
    players->post(gamePost());
    frames(3);
    ASSERT_TRUE(players->postOnScreen());
    ASSERT_TRUE(showing("feedPostPanel"));
    EXPECT_EQ(completed + cancelled, 0);  // waits for the player

    clickOn(c.button);
    EXPECT_FALSE(showing("feedPostPanel"));
    frames();
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(cancelled, c.cancelled);
    frames(3);
    EXPECT_EQ(completed + cancelled, 1);
  }
}

TEST_F(PostConfirm, OfflineAndUnconnectedPostsAreCancelledWithoutAPanel) {
  auto offline = playerServices(services::ServicesMode::Offline);
  listen(*offline);
  serviceview::Watch offlineWatch = overlays->watch(*offline);
  offline->post(gamePost());
  frames(2);
  EXPECT_FALSE(overlays->anyShowing());
  EXPECT_EQ(cancelled, 1);

  auto unconnected = playerServices(services::ServicesMode::Local);
  listen(*unconnected);
  serviceview::Watch watch = overlays->watch(*unconnected);
  unconnected->post(gamePost());
  frames(2);
  EXPECT_FALSE(overlays->anyShowing());
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(completed, 0);
}

// One panel at a time: a second post while one waits is cancelled at once.
TEST_F(PostConfirm, ASecondPostWhileOneWaitsIsCancelled) {
  auto players = connected();
  listen(*players);
  serviceview::Watch watch = overlays->watch(*players);
  players->post(gamePost());
  services::FeedPost second = gamePost();
  second.title = "Share your achievement: Clean sweep";
  players->post(second);
  frames(2);
  EXPECT_EQ(cancelled, 1);
  ASSERT_TRUE(players->postOnScreen());
  EXPECT_EQ(players->postOnScreen()->title, "Share this game with your friends.");
  clickOn("postButton");
  frames();
  EXPECT_EQ(completed, 1);
}

// The view going away must not leave the game waiting for a post for ever.
TEST_F(PostConfirm, DroppingTheWatchCancelsAWaitingPostAndPostsCompleteByThemselvesAgain) {
  auto players = connected();
  listen(*players);
  {
    serviceview::Watch watch = overlays->watch(*players);
    players->post(gamePost());
    frames(2);
    ASSERT_TRUE(players->postOnScreen());
  }
  frames();
  EXPECT_FALSE(players->postOnScreen());
  EXPECT_EQ(cancelled, 1);
  players->post(gamePost());
  frames();
  EXPECT_EQ(completed, 1);
}

// The overlays going before the client do the same.
TEST_F(PostConfirm, OverlaysDestroyedFirstCancelAWaitingPost) {
  auto players = connected();
  listen(*players);
  serviceview::Watch watch = overlays->watch(*players);
  players->post(gamePost());
  frames(2);
  overlays.reset();
  EXPECT_FALSE(watch.active());
  frames();
  EXPECT_EQ(cancelled, 1);
}

// A connection lost while the player decides: the post cannot go out.
TEST_F(PostConfirm, PostingAfterTheConnectionWentIsCancelled) {
  auto players = connected();
  listen(*players);
  serviceview::Watch watch = overlays->watch(*players);
  players->post(gamePost());
  frames(2);
  players->dropConnection();
  clickOn("postButton");
  frames();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(cancelled, 1);
}

}  // namespace

namespace {

// The game may post again as soon as it hears of the last post, before the
// panel has had a frame to go: the new post gets its own panel.
TEST_F(PostConfirm, APostAskedForStraightAfterAnAnswerShowsItsOwnText) {
  auto players = connected();
  listen(*players);
  serviceview::Watch watch = overlays->watch(*players);
  services::FeedPost next = gamePost();
  next.title = "Share your achievement: Clean sweep";
  subscriptions.push_back(players->subscribe(PostEvent::Completed, [&] {
    if (completed == 1) players->post(next);
  }));
  players->post(gamePost());
  frames(2);
  clickOn("postButton");
  frames(2);
  ASSERT_TRUE(players->postOnScreen());
  auto title = std::dynamic_pointer_cast<rt::TextField>(
      std::static_pointer_cast<rt::DisplayObjectContainer>(overlays->layer()->getChildByPath("feedPostPanel.panel"))
          ->children()
          .at(2));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), next.title);
}

}  // namespace
