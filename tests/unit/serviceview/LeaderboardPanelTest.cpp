// The local leaderboard panel: rows, the player's mark, and the Close button.
#include "Fixture.h"
#include "rt/TextField.h"
#include "serviceview/LeaderboardPanelView.h"

namespace {

using serviceview::rowOfScore;

// The callbacks of a request count into the fixture, which outlives the clients made in the test
// bodies.
struct LeaderboardPanel : svtest::OverlayTest {
  int displayed = 0, closed = 0, errors = 0;

  services::LeaderboardRequest request(std::optional<double> score) {
    services::LeaderboardRequest r;
    r.boardId = svtest::kBoardId;
    r.score = score;
    r.resolution = "640x419";
    r.width = 600;
    r.heigh = 400;
    r.onDisplay = [this] { ++displayed; };
    r.onClose = [this] { ++closed; };
    r.onError = [this](const std::string&) { ++errors; };
    return r;
  }
  // Writes straight to the store the client reads, under the same board id. The tests call it
  // before any leaderboard is shown and give the scores highest first, as the client itself keeps
  // them.
  void seed(std::vector<double> scores) {
    registry->getLocal(services::kLeaderboardStoreName)->set(svtest::kBoardId, scores);
  }
  std::shared_ptr<serviceview::LeaderboardPanelView> panel() {
    return overlays->layer()->getChildAs<serviceview::LeaderboardPanelView>("leaderboardPanel");
  }
  // Every text on the panel, top to bottom as added.
  std::vector<std::string> texts() {
    // Collects the text fields that are direct children of the box named "panel"; text nested
    // deeper, such as a button's label, is not included. The list is empty when the panel is not
    // up.
    std::vector<std::string> out;
    auto box = panel()->getChildByName("panel");
    if (!box) return out;
    for (const auto& c : std::static_pointer_cast<rt::DisplayObjectContainer>(box)->children())
      if (auto t = std::dynamic_pointer_cast<rt::TextField>(c)) out.push_back(t->text());
    return out;
  }
  bool hasText(const std::string& s) {
    auto all = texts();
    return std::find(all.begin(), all.end(), s) != all.end();
  }
};

TEST(LeaderboardRows, TheSubmittedScoreIsMarkedWhereItStands) {
  // Rows count from zero: 500 in {900, 500, 300} is row 1. A score that is not in the list gives
  // no row, and neither does an empty list, even for a submitted 0.
  struct Case {
    std::vector<double> scores;
    std::optional<double> submitted;
    std::optional<std::size_t> row;
  } cases[] = {
      {{900, 500, 300}, 500, 1},
      {{900, 500, 500, 300}, 500, 1},            // a tie marks the first of them
      {{900, 500, 300}, 100, std::nullopt},      // not in the ten best
      {{900, 500}, std::nullopt, std::nullopt},  // opened from the menu: no score
      {{}, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(rowOfScore(c.scores, c.submitted), c.row);
}

TEST_F(LeaderboardPanel, ShowsTheBoardAndCloseEndsItThroughTheStandIn) {
  seed({1200, 900, 700});
  auto players = connected();
  serviceview::Watch watch = overlays->watch(*players);
  players->showLeaderboard(request(800));
  frames(2);
  ASSERT_TRUE(players->leaderboardOnScreen());
  ASSERT_TRUE(showing("leaderboardPanel"));
  EXPECT_EQ(displayed, 1);
  // The 800 goes in between 900 and 700, which makes it row 2 counted from zero and gives the
  // board a fourth line, "4.".
  EXPECT_EQ(panel()->markedRow(), std::optional<std::size_t>(2));
  for (const char* s : {"1200", "900", "800", "700", "You", "4."}) EXPECT_TRUE(hasText(s)) << s;

  clickOn("closeButton");
  // The board is gone as soon as the click's frame has run, but onClose arrives with the next
  // drain, hence the extra frame before closed is checked.
  EXPECT_FALSE(players->leaderboardOnScreen());
  EXPECT_FALSE(showing("leaderboardPanel"));
  frames();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(errors, 0);
  // Six seconds outlasts the default display time of five.
  seconds(6);  // the stand-in's own time-out does not close it a second time
  EXPECT_EQ(closed, 1);
}

TEST_F(LeaderboardPanel, GoesWhenTheBoardClosesByItself) {
  auto players = connected(1);
  serviceview::Watch watch = overlays->watch(*players);
  players->showLeaderboard(request(std::nullopt));
  frames(2);
  EXPECT_TRUE(showing("leaderboardPanel"));
  EXPECT_TRUE(hasText("No scores yet"));
  EXPECT_FALSE(panel()->markedRow());
  // The board was given one second, and 1.1 seconds is 66 frames, enough to pass it.
  seconds(1.1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(showing("leaderboardPanel"));
}

TEST_F(LeaderboardPanel, AScoreOutsideTheTenBestIsToldBelowTheList) {
  // The board is already full and its lowest score is 10, so a 5 does not get in. The list keeps
  // its ten lines, no row is marked, and the score is told in a line of its own.
  seed({100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  auto players = connected();
  serviceview::Watch watch = overlays->watch(*players);
  players->showLeaderboard(request(5));
  frames(2);
  ASSERT_TRUE(showing("leaderboardPanel"));
  EXPECT_FALSE(panel()->markedRow());
  EXPECT_TRUE(hasText("Your score: 5"));
  EXPECT_TRUE(hasText("10."));
  EXPECT_FALSE(hasText("11."));
}

// A press on the dimmed game around the panel neither closes it nor reaches the game.
TEST_F(LeaderboardPanel, PressesBesideThePanelAreHeldBack) {
  auto players = connected();
  serviceview::Watch watch = overlays->watch(*players);
  int clicks = 0;
  // Clicks on the overlay can reach the stage's listener too, so those whose target lies inside
  // the layer are left out. What remains is what got through to the game.
  game->stage().addEventListener(rt::EventType::Click, "count", [&](const rt::Event& e) {
    if (!overlays->layer()->contains(e.target)) ++clicks;
  });
  players->showLeaderboard(request(10));
  frames(2);
  click(8, 8);
  EXPECT_TRUE(players->leaderboardOnScreen());
  EXPECT_EQ(clicks, 0);
  clickOn("closeButton");
  // The same point that was held back before now counts, so it was the panel that stopped the
  // first press.
  click(8, 8);  // the game has the pointer back
  EXPECT_EQ(clicks, 1);
}

}  // namespace
