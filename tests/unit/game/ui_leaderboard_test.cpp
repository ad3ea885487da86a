// The leaderboard display as the result panel and the title menu ask for it:
// one board, one size, one set of texts, and callbacks held by their owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/Config.h"
#include "ui/leaderboardRequest.h"

namespace {

// The callbacks capture `this`, so a `Calls` has to stay in place and outlive the requests it
// makes. One shared log keeps the order of the calls as well as their number.
struct Calls {
  std::vector<std::string> log;
  services::LeaderboardRequest request(const services::Config& config, const LifeToken& life) {
    return ui::leaderboardRequest(
        config, life, [this] { log.push_back("display"); }, [this] { log.push_back("close"); },
        [this] { log.push_back("error"); });
  }
};

TEST(UiLeaderboard, TheRequestNamesTheConfiguredBoardInLowerCaseWithTheDisplaysSizeAndTexts) {
  Calls calls;
  LifeToken life;
  // The ids are all lower case, all upper case and mixed, so both the unchanged and the converted
  // letters are covered.
  for (const std::string id : {"c84f0a2e6d1b7395", "C84F0A2E6D1B7395", "00aBcDeF12345678"}) {
    SCOPED_TRACE(id);
    services::Config config;
    config.leaderboardId = id;
    const services::LeaderboardRequest r = calls.request(config, life);
    std::string lower = id;
    // The cast matters because `tolower` is undefined for a negative `char`.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(r.boardId, lower);
    EXPECT_FALSE(r.score.has_value()) << "a caller that submits adds its score";
    EXPECT_EQ(r.resolution, "640x419");
    EXPECT_EQ(r.width, 600);
    EXPECT_EQ(r.heigh, 400);
    // The placeholders are expected literally: the request carries them unfilled.
    EXPECT_EQ(r.messages.highscore, "Beat my highscore of ${_gameState.getFinalScore()} in ${game}!");
    EXPECT_EQ(r.messages.latestscore, "I just scored ${_gameState.getFinalScore()} in ${game}!");
    EXPECT_EQ(r.messages.gameinvite, "Come play ${game}!");
  }
}

TEST(UiLeaderboard, EachCallbackRunsItsOwnActionAndNoneOnceTheOwnerIsGone) {
  Calls calls;
  // The token lives on the heap so that the test can end it while the request and its callbacks
  // are still held.
  auto life = std::make_unique<LifeToken>();
  const services::LeaderboardRequest r = calls.request(services::Config{}, *life);
  r.onDisplay();
  r.onClose();
  r.onError("the provider said no");
  EXPECT_EQ(calls.log, (std::vector<std::string>{"display", "close", "error"}));
  // `calls` itself lives on, so a callback that ignored the ended token would show up as a fourth
  // log entry rather than as a write to freed memory.
  life.reset();
  r.onDisplay();
  r.onClose();
  r.onError("late");
  EXPECT_EQ(calls.log.size(), 3u);
}

}  // namespace
