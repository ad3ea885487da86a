// Survival's decisions: what a miss costs and says, the note after a
// pocketing shot, the balls added after a shot, the id of a new coloured
// ball, the achievements and the record, and the gauge's quickest sweep.
#include <gtest/gtest.h>

#include <vector>

#include "game/shotPowerTimer.h"
#include "game/survivalRules.h"

namespace {

using namespace survival;

TEST(SurvivalRules, AMissIsJudgedByTheChancesLeftBeforeItIsCharged) {
  struct Case {
    int chances;
    bool ends;
    missRemark remark;
  } cases[] = {
      {7, false, missRemark::none},          {5, false, missRemark::none},          {4, false, missRemark::none},
      {3, false, missRemark::encouragement}, {2, false, missRemark::encouragement}, {1, false, missRemark::lastChance},
      {0, true, missRemark::none},
  };
  for (const auto& c : cases) {
    const missVerdict v = judgeMiss(c.chances);
    EXPECT_EQ(v.outOfChances, c.ends) << c.chances;
    EXPECT_EQ(v.remark, c.remark) << c.chances;
  }
}

TEST(SurvivalRules, APocketingShotAsksForItsNotesInOrderOrElsePraise) {
  struct Case {
    int pocketed, shots, combo;
    std::vector<note> notes;
    bool praise, bonus;
  } cases[] = {
      {1, 1, 0, {}, true, false},
      {5, 7, 0, {note::bonusChances}, false, true},
      {3, 10, 0, {note::addedBall}, false, false},
      {4, 15, 0, {note::addedBlack}, false, false},
      {10, 30, 0, {note::bonusChances, note::addedBall, note::addedBlack}, false, true},
      {5, 10, 0, {note::bonusChances, note::addedBall}, false, true},
      {3, 4, 2, {note::onARoll}, false, false},
      {3, 4, 5, {note::onARoll}, false, false},
      {3, 4, 3, {}, true, false},
      {5, 6, 2, {note::bonusChances}, false, true},  // a note beats the run
  };
  for (const auto& c : cases) {
    const pocketVerdict v = judgePocketing(c.pocketed, c.shots, c.combo);
    EXPECT_EQ(v.notes, c.notes) << c.pocketed << " " << c.shots << " " << c.combo;
    EXPECT_EQ(v.praise, c.praise) << c.pocketed << " " << c.shots << " " << c.combo;
    EXPECT_EQ(v.bonusChances, c.bonus) << c.pocketed << " " << c.shots << " " << c.combo;
  }
}

TEST(SurvivalRules, BallsAddedAfterAShot) {
  using B = addedBall;
  struct Case {
    int shots;
    bool pocketed;
    std::vector<B> balls;
  } cases[] = {
      {1, false, {}},
      {1, true, {B::coloured}},
      {10, false, {B::coloured}},
      {10, true, {B::coloured, B::coloured}},
      {15, false, {B::black}},
      {30, false, {B::coloured, B::black}},
      {30, true, {B::coloured, B::coloured, B::black}},
  };
  for (const auto& c : cases) EXPECT_EQ(ballsAfterShot(c.shots, c.pocketed), c.balls) << c.shots << c.pocketed;
}

TEST(SurvivalRules, RoomOnTheTable) {
  EXPECT_TRUE(roomForColoured(14));
  EXPECT_FALSE(roomForColoured(15));
  EXPECT_TRUE(roomForBlack(14, 2));
  EXPECT_FALSE(roomForBlack(14, 3));
  EXPECT_FALSE(roomForBlack(15, 0));
}

TEST(SurvivalRules, ANewColouredBallTakesTheNextFreeIdAfterTheDrawnOne) {
  struct Case {
    int drawn;
    std::vector<int> onTable;
    int id;
  } cases[] = {
      {1, {0}, 2},             // the drawn number itself is never used
      {5, {0}, 7},             // never the black's id
      {15, {0}, 1},            // wraps from 15 to 1
      {14, {0, 15, 1, 2}, 3},  // steps past every id on the table
      {3, {0, 4, 5, 6, 7}, 8},
  };
  for (const auto& c : cases) EXPECT_EQ(colouredIdAfter(c.drawn, c.onTable), c.id) << c.drawn;
  // With 13 coloured ids taken the one left is found from any draw.
  std::vector<int> full{0};
  for (int id = 1; id <= 15; ++id) {
    if (id != 6 && id != 9) full.push_back(id);
  }
  for (int drawn = 1; drawn <= 15; ++drawn) EXPECT_EQ(colouredIdAfter(drawn, full), 9) << drawn;
}

TEST(SurvivalRules, TheComboCountGrowsOnlyOnAShotRightAfterAPocketingOne) {
  struct Case {
    int combo, shotTaken, comboShot, after;
  } cases[] = {
      {0, 1, 0, 0},                // the first shot never counts
      {0, 2, 1, 1}, {1, 2, 1, 2},  // a second ball of that shot
      {4, 5, 3, 0},                // a shot in between broke the run
      {2, 3, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(comboAfterDrop(c.combo, c.shotTaken, c.comboShot), c.after) << c.shotTaken;
}

TEST(SurvivalRules, AchievementsByThePocketedCountBeforeTheShot) {
  EXPECT_EQ(achievementsAtDrop(14), std::vector<int>{});
  EXPECT_EQ(achievementsAtDrop(15), std::vector<int>{2});
  EXPECT_EQ(achievementsAtDrop(49), std::vector<int>{2});
  EXPECT_EQ(achievementsAtDrop(50), (std::vector<int>{2, 7}));
}

TEST(SurvivalRules, TheRecordIsKeptOnlyWhenBeaten) {
  EXPECT_TRUE(beatsRecord(1, 0));
  EXPECT_TRUE(beatsRecord(8, 7));
  EXPECT_FALSE(beatsRecord(7, 7));
  EXPECT_FALSE(beatsRecord(0, 0));
}

TEST(ShotPowerTimer, ALongGameSlowsToTheQuickestSweepAndStaysThere) {
  double t = powerGauge::kStartSweep;
  for (int n = 1; n <= 200; ++n) {
    t = powerGauge::sweepAfterDrop(t);
    if (n <= 15) {
      EXPECT_NEAR(t, 1.2 - 0.05 * n, 1e-9) << n;
    }
    EXPECT_GE(t, 0.45) << n;
  }
  EXPECT_EQ(t, 0.45);
}

}  // namespace
