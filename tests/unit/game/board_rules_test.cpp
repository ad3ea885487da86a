// The clear-the-table rules on the real boards of both editions: fouls judged
// from the cue ball's contacts, the foul ends, the combo count, the record and
// which raised achievements are granted.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "game/feedbackMessage.h"
#include "shell/EventNames.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"

namespace boardtest {
namespace {

bool achieved(const clearTableBoard& b, int id) { return b._achievementManager->achievements[id]->getAchieved(); }

// One scripted shot and its verdict. The script calls the fixture's public methods and runs
// between strike and endShot, so it only raises the events of the shot itself.
struct FoulCase {
  std::string name;
  std::vector<int> keep;  // balls left besides the cue ball before the shot; empty = full rack
  std::function<void(BoardTest&)> shot;
  // The editions count differently: touching the black first and then two more balls is 3 fouls on
  // the web but 1 on the device.
  int webFouls, deviceFouls;  // foul count of this shot
  bool foulEnd;
  double webShotTotal;  // change of the web total (the device total never goes below 0)
};

// GoogleTest finds this by the argument's type and prints the name in failure messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const FoulCase& c, std::ostream* os) { *os << c.name; }

class FoulTest : public BoardTest, public ::testing::WithParamInterface<std::tuple<FoulCase, Edition>> {};

TEST_P(FoulTest, JudgedFromTheCueBallsContacts) {
  const auto& [c, edition] = GetParam();
  start(edition);
  if (!c.keep.empty()) clearAllBut(c.keep);
  const int foulsBefore = board->_gameStats->getTotalFoulshot();
  const double totalBefore = board->_boardScore->getTotalScore();
  strike(0);
  c.shot(*this);
  endShot();
  const bool web = edition == Edition::Web;
  EXPECT_EQ(board->_gameStats->getTotalFoulshot() - foulsBefore, web ? c.webFouls : c.deviceFouls);
  EXPECT_EQ(board->gameFoulEnd, c.foulEnd);
  if (c.foulEnd) {
    EXPECT_TRUE(board->gameEnd);
    EXPECT_TRUE(keys::gamePaused.on()) << "the foul-end dialog holds the game";
    EXPECT_FALSE(board->gameHudOverlay->visible);
    EXPECT_EQ(board->_boardScore->getTotalScore(), totalBefore) << "a foul end adds nothing of its shot";
    if (web) {
      // The game-end picture says why, drawn in the overlay under the dialog.
      const auto layer = board->gameOverlay->members();
      const auto at = [&](const fw::Basic* m) {
        return std::find_if(layer.begin(), layer.end(), [m](const fw::BasicPtr& p) { return p.get() == m; }) -
               layer.begin();
      };
      EXPECT_TRUE(board->gameOverlay->visible);
      EXPECT_LT(at(board->feedbackMsg.get()), at(board->_modalDialouge.get())) << "under the dialog";
      EXPECT_LT(at(board->_modalDialouge.get()), std::ptrdiff_t(layer.size()));
      ASSERT_EQ(board->feedbackMsg->size(), 1u);
      auto picture = std::dynamic_pointer_cast<fw::Sprite>(board->feedbackMsg->members().front());
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->alpha, 1);
    }
    settle(5);  // the shot's count-ups run out under the dialog
    EXPECT_TRUE(board->_modalDialouge->resultLines().empty()) << "no result panel over the foul end";
    EXPECT_TRUE(saved()->get(keys::highScore.name).is_null()) << "no record of a lost game";
    EXPECT_TRUE(board->so->get(keys::highScore.name).is_null());
    EXPECT_EQ(board->_gameStats->getHighScore(), false);
  } else if (web) {
    EXPECT_EQ(board->_boardScore->getTotalScore() - totalBefore, c.webShotTotal);
  }
}

// All shots are struck with a time bonus of 0, so the totals are bare: 50 for one ball on a first
// clean shot. On the web a shot that goes wrong without ending the game costs 10 in all, however
// many fouls it holds: three fouls still give -10.
const FoulCase kFouls[] = {
    {"clean", {}, [](BoardTest& t) { t.cueMeets(1), t.pocket(1); }, 0, 0, false, 50},
    {"cueBallPocketed", {}, [](BoardTest& t) { t.cueMeets(1), t.pocket(0); }, 1, 1, false, -10},
    {"cueBallAfterABall", {}, [](BoardTest& t) { t.cueMeets(1), t.pocket(2), t.pocket(0); }, 1, 1, false, -10},
    // The web counts every later contact of a shot that touched the black first.
    {"blackFirstThenTwoBalls", {}, [](BoardTest& t) { t.cueMeets(6), t.cueMeets(1), t.cueMeets(2); }, 3, 1, false, -10},
    {"nothingTouched",
     {},
     [](BoardTest& t) {
       // Contacts with negative ids are not object balls, so two of them still leave the cue ball
       // having touched nothing.
       t.cueTouches({-1, -1});
     },
     1,
     1,
     false,
     -10},
    {"onlyAPocketMouth", {}, [](BoardTest& t) { t.cueTouches({-3}); }, 1, 1, false, -10},
    {"blackEarly", {}, [](BoardTest& t) { t.cueMeets(1), t.pocket(6); }, 0, 0, true, 0},
    {"lastColourAndBlackInOneShot",
     {1, 6},
     [](BoardTest& t) { t.cueMeets(1), t.pocket(1), t.pocket(6); },
     0,
     0,
     true,
     0},
    // Final shot: the black first is no foul; missing the black costs 10, a foul only on the device.
    {"blackMissedOnTheFinalShot", {6}, [](BoardTest& t) { t.cueMeets(6); }, 0, 1, false, -10},
    {"cueBallDownBlackLeftOnTheFinalShot", {6}, [](BoardTest& t) { t.cueMeets(6), t.pocket(0); }, 1, 2, false, -10},
    {"blackAndCueBallOnTheFinalShot",
     {6},
     [](BoardTest& t) { t.cueMeets(6), t.pocket(6), t.pocket(0); },
     1,
     1,
     true,
     0},
};

// Crosses each case with both editions, so a new row in the table is tested on both boards.
INSTANTIATE_TEST_SUITE_P(
    Rules, FoulTest, ::testing::Combine(::testing::ValuesIn(kFouls), ::testing::Values(Edition::Web, Edition::Device)),
    [](const auto& info) {
      // The edition has to be part of the name: each case occurs twice, and GoogleTest refuses
      // duplicate test names.
      return std::get<0>(info.param).name + (std::get<1>(info.param) == Edition::Web ? "_web" : "_device");
    });

// Calls the static rule directly, with no board, to cover combinations that would take long games
// to reach.
TEST(ComboRule, CountsOnlyShotsStraightAfterAPocketingShot) {
  struct Case {
    // In these rows the count goes up by one when shot is comboShot + 1 and comboShot is not 0,
    // and otherwise falls to 0. Combo 2 at shot 3 with comboShot 2 gives 3, while combo 3 at shot
    // 5 with comboShot 3 gives 0.
    int combo, shot, comboShot, want;
  } cases[] = {
      {0, 1, 0, 0},                // the first shot of a game never counts
      {0, 2, 1, 1},                // straight after a pocketing shot
      {1, 3, 2, 2}, {2, 3, 2, 3},  // a second ball of the same shot adds again
      {3, 5, 3, 0},                // a shot in between that pocketed nothing
      {4, 4, 0, 0},                // the last pocketing shot lost its ball to the cue ball
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clearTableBoard::comboAfterPocketing(c.combo, c.shot, c.comboShot), c.want)
        << c.combo << " " << c.shot << " " << c.comboShot;
  }
}

class BoardRulesTest : public BoardTest {};

TEST_F(BoardRulesTest, ComboGrowsBallByBallOverConsecutivePocketingShots) {
  start(Edition::Web);
  strike();
  cueMeets(1);
  pocket(1);
  pocket(2);
  // Even the second ball of the opening shot adds nothing, as no pocketing shot came before it.
  EXPECT_EQ(board->_boardScore->_comboBonus, 0) << "first shot";
  endShot();
  strike();
  cueMeets(3);
  pocket(3);
  EXPECT_EQ(board->_boardScore->_comboBonus, 1);
  endShot();
  strike();
  cueMeets(4);
  pocket(4);
  EXPECT_EQ(board->_boardScore->_comboBonus, 2);
  pocket(5);
  // The bonus counts balls, not shots: the third shot takes it from 2 to 3 with its second ball.
  EXPECT_EQ(board->_boardScore->_comboBonus, 3);
  endShot();
  // This holds the number of the last pocketing shot, here the third, not a count of combos.
  EXPECT_EQ(board->_comboShot, 3);
  strike();
  // Ball 7 is used because 6 is the black, which would make this shot a foul. The contact keeps it
  // clean, so the run ends only because nothing was pocketed.
  cueMeets(7);
  endShot();
  EXPECT_EQ(board->_comboShot, 0) << "a shot that pocketed nothing ends the run";
  strike();
  cueMeets(7);
  pocket(7);
  EXPECT_EQ(board->_boardScore->_comboBonus, 0);
}

TEST_F(BoardRulesTest, CueBallAfterAnObjectBallLeavesNoCombo) {
  start(Edition::Device);
  strike();
  cueMeets(1);
  pocket(1);
  pocket(0);
  // Checked before endShot: the mark is taken back as the cue ball drops, not when the shot is
  // judged.
  EXPECT_FALSE(board->shotPocketed);
  EXPECT_EQ(board->_comboShot, 0);
  endShot();
  ASSERT_FALSE(board->_cueBall->dead) << "a new cue ball after the hand-back";
  // The new cue ball goes to the end of the list, the place it has in a fresh rack.
  EXPECT_EQ(board->ballsOnBoard->back(), board->_cueBall);
  strike();
  cueMeets(2);
  pocket(2);
  // Had the first shot kept its mark, this second one would follow straight on and give 1.
  EXPECT_EQ(board->_boardScore->_comboBonus, 0);
}

// The order within the shot decides. With the cue ball down first, the object ball sets the mark
// afterwards and nothing takes it back, although the shot is a foul.
TEST_F(BoardRulesTest, ObjectBallAfterTheCueBallKeepsTheRunAlive) {
  start(Edition::Web);
  strike();
  cueMeets(1);
  pocket(0);
  pocket(1);
  EXPECT_TRUE(board->shotPocketed);
  endShot();
  EXPECT_EQ(board->_comboShot, 1);
}

TEST_F(BoardRulesTest, RaisedAchievementsAreGrantedOnlyWithoutAFoul) {
  start(Edition::Web);
  auto raise = [this](int id) {
    board->_boardScore->dispatcher.setParam(id);
    board->_boardScore->dispatcher.dispatch(events::achievementAchieved);
  };
  strike();
  cueMeets(1);
  pocket(0);
  raise(2);
  EXPECT_FALSE(achieved(*board, 2)) << "raised during a foul shot";
  endShot();
  strike();
  cueMeets(1);
  raise(2);
  EXPECT_TRUE(achieved(*board, 2)) << "the same feat on a later clean shot";
  board->_modalDialouge->dispatcher.setParam(3);
  board->gameFoulEnd = true;
  board->_modalDialouge->dispatcher.dispatch(events::achievementAchieved);
  EXPECT_FALSE(achieved(*board, 3)) << "raised after a foul end";
}

TEST_F(BoardRulesTest, FullBonusRunGrantsAchievementEightWeb3Device5) {
  for (Edition edition : {Edition::Web, Edition::Device}) {
    start(edition);
    const int needed = edition == Edition::Web ? 3 : 5;
    // Each shot needs a ball still on the table, so the id moves on after every shot and steps
    // over 6: pocketing the black early would end the game.
    int id = 1;
    auto pocketingShot = [&](double bonus) {
      strike(bonus);
      cueMeets(id);
      pocket(id);
      ++id;
      if (id == 6) ++id;
      endShot();
    };
    // On the web the bonuses run 3, 3, 2, 3 and the grant comes with the last. If the 2 counted,
    // it would come one shot early; if it broke the run, it would not come at all.
    for (int i = 0; i < needed - 1; ++i) pocketingShot(3);
    pocketingShot(2);  // neither breaks nor extends the run
    EXPECT_FALSE(achieved(*board, 8));
    pocketingShot(3);
    EXPECT_TRUE(achieved(*board, 8)) << (edition == Edition::Web ? "web" : "device");
    TearDown();
  }
}

TEST_F(BoardRulesTest, AShotThatPocketsNothingBreaksTheBonusRun) {
  start(Edition::Web);
  for (int id : {1, 2}) {
    strike(3);
    cueMeets(id);
    pocket(id);
    endShot();
  }
  // A full time bonus does not help here: the ball is touched but stays on the table.
  strike(3);
  cueMeets(3);
  endShot();
  strike(3);
  cueMeets(3);
  pocket(3);
  endShot();
  // The counter holds the last shot alone. Without the break it would be 3, enough for the web's
  // grant.
  EXPECT_EQ(board->_bonusScoreCounter, 1);
  EXPECT_FALSE(achieved(*board, 8));
}

TEST_F(BoardRulesTest, AimLineOffGrantsEyesClosedWebAfterAShotDeviceOnlyOnAWin) {
  struct Case {
    Edition edition;
    bool aimLine, won;  // won: the whole game played out, else one shot
    bool granted;
  } cases[] = {
      {Edition::Web, false, false, true}, {Edition::Device, false, false, false}, {Edition::Device, false, true, true},
      {Edition::Web, true, false, false}, {Edition::Device, true, true, false},   {Edition::Web, true, true, false},
  };
  GlobalVars::vars.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition == Edition::Web ? "web" : "device") + (c.aimLine ? ", aim line on" : "") +
                 (c.won ? ", won" : ""));
    start(c.edition, {{keys::cuehint.name, c.aimLine}});
    if (c.won) {
      clearAllBut({6});
      ASSERT_TRUE(board->finalShot);
      strike(3);
      cueMeets(6);
      pocket(6);
    } else {
      strike();
      cueMeets(1);
    }
    endShot();
    if (c.won) {
      ASSERT_TRUE(board->gameEnd && !board->gameFoulEnd);
    }
    EXPECT_EQ(achieved(*board, 0), c.granted);
    TearDown();
  }
}

// The black pocketed early while the last shot still counts up: when the
// count-up ends, the foul end stands, with no result panel and no record.
TEST_F(BoardRulesTest, AFoulEndDuringTheLastShotsCountUpOpensNoResultPanel) {
  for (Edition edition : {Edition::Web, Edition::Device}) {
    SCOPED_TRACE(edition == Edition::Web ? "web" : "device");
    start(edition);
    strike(3);
    cueMeets(1);
    pocket(1);
    for (int i = 0; i < 600 && board->boardState; ++i) frames(1);
    ASSERT_FALSE(board->boardState) << "the shot was judged";
    ASSERT_TRUE(game->tweens().exists()) << "its count-up still runs";
    strike(3);
    cueMeets(2);
    pocket(6);
    ASSERT_TRUE(board->gameFoulEnd);
    frames(240);  // the count-up and the foul end's message run out
    EXPECT_TRUE(board->_modalDialouge->resultLines().empty());
    EXPECT_FALSE(board->_gameStats->getHighScore());
    EXPECT_FALSE(keys::highScore.on());
    EXPECT_TRUE(saved()->get(keys::highScore.name).is_null());
    TearDown();
  }
}

// A foul ends the combo run at once, whatever the foul: the shot after it starts a new one.
TEST_F(BoardRulesTest, AFoulEndsTheComboRun) {
  struct Case {
    std::string name;
    std::vector<int> keep;  // the run pockets every other ball, one a shot
    std::function<void(BoardTest&)> shot;
  };
  const Case cases[] = {
      {"cueBallPocketed", {1, 2, 6}, [](BoardTest& t) { t.cueMeets(1), t.pocket(0); }},
      {"cueBallAfterABall", {1, 2, 6}, [](BoardTest& t) { t.cueMeets(1), t.pocket(2), t.pocket(0); }},
      {"blackFirst", {1, 2, 6}, [](BoardTest& t) { t.cueMeets(6); }},
      {"nothingTouched", {1, 2, 6}, [](BoardTest& t) { t.cueTouches({-1}); }},
      {"blackMissedOnTheFinalShot", {6}, [](BoardTest& t) { t.cueMeets(6); }},
  };
  for (Edition edition : {Edition::Web, Edition::Device}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + (edition == Edition::Web ? " web" : " device"));
      start(edition);
      clearAllBut(c.keep);
      ASSERT_GT(board->_boardScore->_comboBonus, 0) << "a run stands before the foul";
      strike(0);
      c.shot(*this);
      endShot();
      EXPECT_EQ(board->_boardScore->_comboBonus, 0);
      TearDown();
    }
  }
}

// The won game and its record: kept only when the total beats the stored best.
struct RecordCase {
  std::string name;
  // Only whether this is null matters. Otherwise the stored best is the game's total plus
  // bestOffset, so the 0 in the table is not a score.
  nlohmann::json storedBest;  // null: none stored yet
  double bestOffset;          // the stored best relative to the game's total (when not null)
  int countBefore;
  bool newBest;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

nlohmann::json everyAchievementEarned() {
  nlohmann::json list = nlohmann::json::array();
  for (int id = 0; id < 10; ++id) list.push_back({{"id", id}, {"achieved", true}, {"shared", false}});
  return list;
}

class RecordTest : public BoardTest, public ::testing::WithParamInterface<std::tuple<RecordCase, Edition>> {};

TEST_P(RecordTest, KeptOnlyWhenBeaten) {
  const auto& [c, edition] = GetParam();
  // A first game finds the total this script scores; the second plays it against the stored best.
  double total = 0;
  for (int pass = 0; pass < 2; ++pass) {
    nlohmann::json before = nlohmann::json::object();
    if (pass == 1) {
      if (!c.storedBest.is_null()) before[keys::highScore.name] = total + c.bestOffset;
      if (c.countBefore) before[storeKeys::personalBestCount] = c.countBefore;
      // A player who has earned every achievement: no grant of the won game
      // writes the store, so the record has to reach the file by itself.
      before[keys::achievements.name] = everyAchievementEarned();
      before[storeKeys::allAchievedFirsttime] = true;
    }
    start(edition, before);
    clearAllBut({6});
    ASSERT_TRUE(board->finalShot);
    strike(3);
    cueMeets(6);
    pocket(6);
    endShot();
    ASSERT_TRUE(board->gameEnd);
    ASSERT_FALSE(board->gameFoulEnd);
    total = board->_boardScore->getTotalScore();
    if (pass == 0) {
      TearDown();
      continue;
    }
    EXPECT_EQ(board->_gameStats->getFinalScore(), int(total));
    EXPECT_EQ(board->_gameStats->getHighScore(), c.newBest);
    EXPECT_FALSE(board->_boardScore->visible);
    EXPECT_FALSE(board->gameHudOverlay->visible);
    EXPECT_FALSE(board->_modalDialouge->resultLines().empty()) << "the result panel is open";
    auto so = saved();  // where the next run finds the record
    if (c.newBest) {
      EXPECT_EQ(so->get(keys::highScore.name), total);
      EXPECT_EQ(keys::highScore.get(), total);
      EXPECT_EQ(so->get(storeKeys::personalBestCount), c.countBefore + 1);
    } else {
      EXPECT_EQ(so->get(keys::highScore.name), total + c.bestOffset);
      EXPECT_EQ(so->get(storeKeys::personalBestCount).is_null() ? 0 : so->get(storeKeys::personalBestCount).get<int>(),
                c.countBefore);
    }
  }
}

// An equal total is not a new best. An offset of -1 puts the stored best one point below the
// total, so it is beaten and the count goes from 2 to 3.
const RecordCase kRecords[] = {
    {"noneStored", nullptr, 0, 0, true},
    {"tie", 0, 0, 2, false},
    {"beaten", 0, -1, 2, true},
    {"notBeaten", 0, 1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Record, RecordTest,
                         ::testing::Combine(::testing::ValuesIn(kRecords),
                                            ::testing::Values(Edition::Web, Edition::Device)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) == Edition::Web ? "_web" : "_device");
                         });

}  // namespace
}  // namespace boardtest
