/*
 * Exercises LocalPlayerServices in its offline and local modes: connecting, leaderboards, posts
 * and the log of requests. A request returns before its outcome is known, and the callbacks run
 * when the main queue is drained, so the tests step Frames between a call and its checks. Scores
 * go through a registry backed by files in a temporary folder, which lets a test open them again
 * from a second registry. Subscriptions are held in handles, and an event is heard only while its
 * handle is kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Frames.h"
#include "TempFolder.h"
#include "services/LocalPlayerServices.h"
#include "store/FileBackend.h"
#include "store/Registry.h"

namespace fs = std::filesystem;
using services::FeedPost;
using services::LeaderboardRequest;
using services::LocalPlayerServices;
using services::PostEvent;
using services::ServicesMode;

namespace {

constexpr const char* kGameId = "5e1a7c3f9b2d4068";
constexpr const char* kBoardId = "c84f0a2e6d1b7395";

// The tests hold their clients as locals, so a client is destroyed before the queue and the
// registry it was given.
struct ServicesFixture : testing::Test {
  TempFolder folder{"vantrel-services"};
  std::unique_ptr<store::Registry> registry;
  Frames frames;

  ServicesFixture() { registry = std::make_unique<store::Registry>(std::make_shared<store::FileBackend>(folder.path)); }

  // The seconds say how long a leaderboard stays up before it closes by itself; 0 leaves it up
  // until closeLeaderboard is called.
  std::unique_ptr<LocalPlayerServices> client(ServicesMode mode, double leaderboardSeconds = 5) {
    return std::make_unique<LocalPlayerServices>(
        frames.queue, mode, registry->getLocal(services::kLeaderboardStoreName), leaderboardSeconds);
  }

  // Connecting takes effect in a drain, hence the step before the check. A failed check is
  // recorded but does not stop the test, and the client is returned either way.
  std::unique_ptr<LocalPlayerServices> connected(double leaderboardSeconds = 5) {
    auto c = client(ServicesMode::Local, leaderboardSeconds);
    c->connect(kGameId, nullptr);
    frames.step();
    EXPECT_TRUE(c->isConnected());
    return c;
  }
};

// Counts how a leaderboard request ended.
struct BoardOutcome {
  int displayed = 0, closed = 0, errors = 0;
  // The callbacks hold this, so the outcome must stay alive and in place until the request has
  // ended or no more frames are run. An empty score stands for a request made from the menu.
  LeaderboardRequest request(std::optional<double> score, std::string boardId = kBoardId) {
    LeaderboardRequest r;
    r.boardId = std::move(boardId);
    r.score = score;
    r.resolution = "640x419";
    r.width = 600;
    r.heigh = 400;
    // The placeholders are plain text here, and the log test expects them back unexpanded.
    r.messages = {"Beat my highscore of ${_gameState.getFinalScore()} in ${game}!",
                  "I just scored ${_gameState.getFinalScore()} in ${game}!", "Come play ${game}!"};
    r.onDisplay = [this] { ++displayed; };
    r.onClose = [this] { ++closed; };
    r.onError = [this](const std::string&) { ++errors; };
    return r;
  }
  // A finished request gives exactly 1. A result of 0 means it is still pending, and 2 would mean
  // it ended twice.
  int ends() const { return closed + errors; }
};

// The handles are members, so counting stops when the outcome goes. It must not be moved after
// subscribeTo, because the handlers hold this.
struct PostOutcome {
  int completed = 0, cancelled = 0;
  core::Subscription onCompleted, onCancelled;
  void subscribeTo(LocalPlayerServices& c) {
    onCompleted = c.subscribe(PostEvent::Completed, [this] { ++completed; });
    onCancelled = c.subscribe(PostEvent::Cancelled, [this] { ++cancelled; });
  }
};

}  // namespace

TEST_F(ServicesFixture, OfflineConnectingFailsAndOnlyTheLastErrorHandlerHearsIt) {
  auto c = client(ServicesMode::Offline);
  std::vector<std::string> heard;
  // The error is queued and the handler is chosen at delivery. The two later calls therefore
  // replace this one, and only "second widget" is heard.
  c->connect(kGameId, [&](const std::string&) { heard.push_back("entry"); });
  c->setErrorHandler([&](const std::string&) { heard.push_back("first widget"); });
  c->setErrorHandler([&](const std::string&) { heard.push_back("second widget"); });
  int connectedNotices = 0;
  const core::Subscription listener = c->addConnectedListener([&] { ++connectedNotices; });
  EXPECT_TRUE(heard.empty());
  frames.step();
  EXPECT_EQ(heard, std::vector<std::string>{"second widget"});
  EXPECT_FALSE(c->isConnected());
  // A further second of frames shows that the error is not repeated and that no connection
  // follows.
  frames.run(1);
  EXPECT_EQ(connectedNotices, 0);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ServicesFixture, LocalConnectionReachesEveryListenerBetweenFrames) {
  auto c = client(ServicesMode::Local);
  int first = 0, second = 0, errors = 0;
  const core::Subscription one = c->addConnectedListener([&] { ++first; });
  const core::Subscription two = c->addConnectedListener([&] { ++second; });
  c->connect(kGameId, [&](const std::string&) { ++errors; });
  // A local connection also waits for the drain, so code that runs right after connect must not
  // count on it.
  EXPECT_FALSE(c->isConnected());
  EXPECT_EQ(first, 0);
  frames.step();
  EXPECT_TRUE(c->isConnected());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  c->connect(kGameId, nullptr);  // already connected: no second notice
  frames.step();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(errors, 0);
}

// Local mode still checks the form of the identifier, and the failure goes to the handler given to
// connect.
TEST_F(ServicesFixture, ABadGameIdentifierFailsToConnectEvenLocally) {
  auto c = client(ServicesMode::Local);
  int errors = 0;
  c->connect("not-hex", [&](const std::string&) { ++errors; });
  frames.step();
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(c->isConnected());
}

TEST_F(ServicesFixture, ALeaderboardEndsWithExactlyOneOfCloseOrError) {
  struct Case {
    const char* name;
    ServicesMode mode;
    bool connect;
    std::string boardId;
    int displayed, closed, errors;
  };
  const std::vector<Case> cases = {
      {"offline", ServicesMode::Offline, true, kBoardId, 0, 0, 1},
      {"local, not connected", ServicesMode::Local, false, kBoardId, 0, 0, 1},
      {"local, unknown board", ServicesMode::Local, true, "xyz", 0, 0, 1},
      {"local, closes by itself", ServicesMode::Local, true, kBoardId, 1, 1, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The board closes after 2 seconds and the test runs for 5, so the last row gets through both
    // its display and its close.
    auto c = client(k.mode, 2);
    // In the offline row this fails with no handler to tell, so the one error counted later
    // belongs to the leaderboard.
    if (k.connect) c->connect(kGameId, nullptr);
    frames.step();
    BoardOutcome outcome;
    c->showLeaderboard(outcome.request(1500, k.boardId));
    EXPECT_EQ(outcome.displayed + outcome.ends(), 0) << "nothing may run inside the call";
    frames.run(5);
    EXPECT_EQ(outcome.displayed, k.displayed);
    EXPECT_EQ(outcome.closed, k.closed);
    EXPECT_EQ(outcome.errors, k.errors);
    EXPECT_FALSE(c->leaderboardOnScreen().has_value());
  }
}

TEST_F(ServicesFixture, ThePlayerClosesTheLeaderboardAndASecondRequestMeanwhileFails) {
  auto c = connected(/*leaderboardSeconds=*/0);  // stays up until closed
  BoardOutcome first, second;
  c->showLeaderboard(first.request(std::nullopt));
  frames.step();
  ASSERT_TRUE(c->leaderboardOnScreen().has_value());
  EXPECT_EQ(first.displayed, 1);

  // One leaderboard can be up at a time. The second request ends with an error of its own and
  // leaves the first on screen.
  c->showLeaderboard(second.request(10));
  frames.run(1);
  EXPECT_EQ(second.errors, 1);
  EXPECT_EQ(second.displayed, 0);
  EXPECT_TRUE(c->leaderboardOnScreen().has_value());

  c->closeLeaderboard();
  // Both calls come before the drain, yet the close may be reported only once.
  c->closeLeaderboard();
  EXPECT_EQ(first.closed, 0) << "closing is heard between frames";
  frames.run(1);
  EXPECT_EQ(first.closed, 1);
  EXPECT_EQ(first.errors, 0);
  EXPECT_EQ(second.ends(), 1);
}

TEST_F(ServicesFixture, TheLocalBoardKeepsTheBestTenScoresInTheStore) {
  auto c = connected(0);
  // Twelve scores for ten places: after the tenth the table is full, 70 then pushes out 10, and
  // the final 5 is too low to enter.
  for (double score : {300.0, 1200.0, 50.0, 900.0, 700.0, 10.0, 20.0, 30.0, 40.0, 60.0, 70.0, 5.0}) {
    BoardOutcome outcome;
    c->showLeaderboard(outcome.request(score));
    frames.step();
    // The board has to be closed, and the close drained, before the next round, or the next
    // request would fail because one is still up.
    c->closeLeaderboard();
    frames.step();
    ASSERT_EQ(outcome.closed, 1);
  }
  BoardOutcome menu;
  c->showLeaderboard(menu.request(std::nullopt));  // the menu passes no score
  frames.step();
  const std::vector<double> best = {1200, 900, 700, 300, 70, 60, 50, 40, 30, 20};
  EXPECT_EQ(c->leaderboardOnScreen()->scores, best);

  // A second registry over the same folder has to find the scores in the files, not in the memory
  // of the first.
  auto reopened =
      store::Registry(std::make_shared<store::FileBackend>(folder.path)).getLocal(services::kLeaderboardStoreName);
  EXPECT_EQ(reopened->get(kBoardId), nlohmann::json(best));
}

TEST_F(ServicesFixture, TheLogKeepsTheRequestAsTheGameSentIt) {
  auto c = connected();
  BoardOutcome outcome;
  c->showLeaderboard(outcome.request(42));
  // The entry is read without a drain in between, so it must be written during the call itself.
  const auto& entry = c->log().back();
  EXPECT_EQ(entry["request"], "leaderboard");
  EXPECT_EQ(entry["heigh"], 400);
  EXPECT_EQ(entry["width"], 600);
  EXPECT_EQ(entry["resolution"], "640x419");
  EXPECT_EQ(entry["score"], 42);
  EXPECT_EQ(entry["messages"]["highscore"], "Beat my highscore of ${_gameState.getFinalScore()} in ${game}!");
  // The key is "heigh", as in the request, and no corrected spelling may be added beside it.
  EXPECT_FALSE(entry.contains("height"));
}

TEST_F(ServicesFixture, APostEndsWithExactlyOneOfCompletedOrCancelled) {
  struct Case {
    const char* name;
    ServicesMode mode;
    bool connect;
    bool drop;
    int completed, cancelled;
  };
  const std::vector<Case> cases = {
      {"offline", ServicesMode::Offline, true, false, 0, 1},
      {"local, not connected", ServicesMode::Local, false, false, 0, 1},
      {"local, connection lost", ServicesMode::Local, true, true, 0, 1},
      {"local, connected", ServicesMode::Local, true, false, 1, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = client(k.mode);
    if (k.connect) c->connect(kGameId, nullptr);
    frames.step();
    // The connection is made first and lost before the post, so this row shows that the state at
    // the time of posting counts, not an earlier success.
    if (k.drop) c->dropConnection();
    PostOutcome outcome;
    // Subscribing comes before the post so that its outcome cannot be missed.
    outcome.subscribeTo(*c);
    c->post({"Share this game with your friends.", "", "", false, false});
    EXPECT_EQ(outcome.completed + outcome.cancelled, 0);
    frames.run(1);
    EXPECT_EQ(outcome.completed, k.completed);
    EXPECT_EQ(outcome.cancelled, k.cancelled);
  }
}

TEST_F(ServicesFixture, EndedPostHandlersHearNothingAndEndingTwiceIsANoOp) {
  auto c = connected();
  int completed = 0, cancelled = 0;
  core::Subscription onCompleted = c->subscribe(PostEvent::Completed, [&] { ++completed; });
  core::Subscription onCancel = c->subscribe(PostEvent::Cancelled, [&] { ++cancelled; });
  // It stays empty throughout, and resetting it below must do nothing.
  core::Subscription never;
  c->post({"Share your achievement: Break Master", "Just achieved...", "https://maker.example/a0.png", true, false});
  // The game ends every post by dropping all of its handles, one of which may
  // never have been subscribed.
  frames.step();
  EXPECT_EQ(completed, 1);
  onCompleted.reset();
  onCancel.reset();
  onCompleted.reset();
  never.reset();
  // The client is still connected and handles this post as well; the count stays at 1 because the
  // handles have ended.
  c->post({"again", "", "", false, false});
  frames.step();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(cancelled, 0);
  // The log runs from oldest to newest, so this finds the first post, the one with the lock and
  // the picture. Entries for events have no "request" key, and the empty fallback lets the search
  // pass over them.
  auto post =
      *std::find_if(c->log().begin(), c->log().end(), [](const auto& e) { return e.value("request", "") == "post"; });
  EXPECT_EQ(post["lock"], true);
  EXPECT_EQ(post["thumbnail"], "https://maker.example/a0.png");
}

TEST_F(ServicesFixture, AListenerMayEndOthersWhileTheConnectionIsHeardAndHandlesMayOutliveTheClient) {
  auto c = client(ServicesMode::Local);
  std::vector<std::string> heard;
  core::Subscription first, second, late;
  // The list of listeners changes while it is being served: the callback ends a listener still
  // waiting, adds a new one and ends itself. Only "first" may be heard in this round.
  first = c->addConnectedListener([&] {
    heard.push_back("first");
    second.reset();                                                    // not heard from any more, not even in this call
    late = c->addConnectedListener([&] { heard.push_back("late"); });  // hears the next connection only
    first.reset();
  });
  second = c->addConnectedListener([&] { heard.push_back("second"); });
  c->connect(kGameId, nullptr);
  frames.step();
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
  const auto connectedEntry =
      std::find_if(c->log().begin(), c->log().end(), [](const auto& e) { return e.value("event", "") == "connected"; });
  // Two were registered when delivery began, though just one was heard.
  EXPECT_EQ((*connectedEntry)["listeners"], 2) << "counted as the call began";
  EXPECT_TRUE(late.active());
  // The client goes while a handle is still held. The handle must notice and report itself
  // inactive, so that the later reset touches nothing that is gone.
  c.reset();
  EXPECT_FALSE(late.active());
  late.reset();  // the client is gone: nothing to end
}

TEST_F(ServicesFixture, AnalyticsAndPlayReportsAreLoggedConnectedOrNot) {
  auto c = client(ServicesMode::Offline);
  c->reportPlayStart();
  c->analyticsEvent("All achievements achieved", 11);
  c->reportPlayEnd();
  const auto& log = c->log();
  // This stops the test when an entry is missing, before the indexing below could run past the
  // end.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0]["request"], "playStart");
  EXPECT_EQ(log[1]["name"], "All achievements achieved");
  EXPECT_EQ(log[1]["value"], 11);
  // Being offline does not drop the event: it is logged and marked as not sent.
  EXPECT_EQ(log[1]["sent"], false);
  EXPECT_EQ(log[2]["request"], "playEnd");
}

TEST_F(ServicesFixture, NothingReachesAClientDestroyedBeforeTheDrain) {
  // The counter lives outside the block, so it could still record a callback that came after the
  // client had gone.
  int errors = 0;
  {
    auto c = client(ServicesMode::Offline);
    // The error is left waiting in the queue when the block ends, and the drain below must not
    // deliver it.
    c->connect(kGameId, [&](const std::string&) { ++errors; });
  }
  frames.step();
  EXPECT_EQ(errors, 0);
}
