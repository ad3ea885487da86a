// The statistics record of one game.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "ui/gameStats.h"

namespace {

// The record takes its edition and starting chances from shared variables, so they are cleared on
// both sides of a test; otherwise an `onDevice` left set would turn the next test's web record
// into a device one.
struct UiGameStats : ::testing::Test {
  UiGameStats() { GlobalVars::vars.clear(); }
  ~UiGameStats() override { GlobalVars::vars.clear(); }
};

TEST_F(UiGameStats, FreshRecordsOfBothEditions) {
  gameStats web;
  EXPECT_EQ(web.getFinalScore(), 0);
  EXPECT_EQ(web.getTotalShots(), 0);
  EXPECT_EQ(web.getTotalFoulshot(), 0);
  EXPECT_FALSE(web.getHighScore());
  EXPECT_EQ(web.getChance(), 0);

  keys::onDevice.set(true);
  gameStats unset;  // before the device menu has set the starting chances
  EXPECT_EQ(unset.getChance(), 0);
  keys::survivalInitialChance.set(5);
  // A second record is built after the starting value is set, so the check does not depend on
  // whether an existing record would pick up a later change.
  gameStats device;
  EXPECT_EQ(device.getChance(), 5);
  EXPECT_EQ(device.getBallPocketed(), 0);
  EXPECT_EQ(device.getGameEndReason(), "Not defined");
}

// The fraction is cut toward zero, so -12.9 gives -12. What remains wraps modulo 2^32: 2^31 comes
// out as -2^31, and 2^32 + 1 as 1. Not-a-number and infinity give 0.
TEST_F(UiGameStats, FinalScoreIsAWholeSigned32BitNumber) {
  struct Case {
    double in;
    int out;
  } cases[] = {{870, 870},
               {-40, -40},
               {12.9, 12},
               {-12.9, -12},
               {2147483648.0, -2147483648},
               {4294967297.0, 1},
               {std::nan(""), 0},
               {std::numeric_limits<double>::infinity(), 0}};
  for (const Case& c : cases) {
    gameStats s;
    s.setFinalScore(c.in);
    EXPECT_EQ(s.getFinalScore(), c.out) << c.in;
  }
}

TEST_F(UiGameStats, CountsFlagsAndChances) {
  keys::onDevice.set(true);
  keys::survivalInitialChance.set(1);
  gameStats s;
  s.addToTotalShots();
  s.addToTotalShots();
  s.addToTotalFoulshot();
  s.addBallPocketed();
  s.newHighScore();
  s.newHighScore();  // stays set; nothing clears it
  s.addChance(3);
  s.removeChange();
  s.setGameEndReason("Time Out!");
  EXPECT_EQ(s.getTotalShots(), 2);
  EXPECT_EQ(s.getTotalFoulshot(), 1);
  EXPECT_EQ(s.getBallPocketed(), 1);
  EXPECT_TRUE(s.getHighScore());
  // One starting chance plus three, less one, is three.
  EXPECT_EQ(s.getChance(), 3);
  EXPECT_EQ(s.getGameEndReason(), "Time Out!");
  s.setGameEndReason();
  // The default argument is spelled with a capital D, unlike the "Not defined" of a fresh record,
  // so a comparison has to tell the two apart.
  EXPECT_EQ(s.getGameEndReason(), "Not Defined");
  for (int i = 0; i < 4; ++i) s.removeChange();
  EXPECT_EQ(s.getChance(), -1);  // no lower bound; the board never goes there
}

}  // namespace
