// The board's shot phase through whole shots played by the real shot input,
// and the one guard (no SHOOT, no touches handed back) reading it.
#include <vector>

#include "board_fixture.h"
#include "shell/Keys.h"

namespace boardtest {
namespace {

// The distinct steps the phase shows between frames, from the SHOOT press on.
std::vector<shotStep> stepsUntil(BoardTest& t, shotStep last) {
  std::vector<shotStep> seen{t.board->phase.step()};
  for (int i = 0; i < 1800 && seen.back() != last; ++i) {
    t.frames(1);
    if (t.board->phase.step() != seen.back()) seen.push_back(t.board->phase.step());
  }
  return seen;
}

TEST_F(BoardTest, ClassicShotGoesStrikingRollingReturningAiming) {
  start(Edition::Device);
  ASSERT_EQ(board->phase.step(), shotStep::aiming);
  keys::cueShotForce.set(30);
  board->_shootBtn->visible = board->_shootBtn->active = true;
  board->_shootBtn->onClick();
  EXPECT_EQ(board->phase.step(), shotStep::striking);
  EXPECT_FALSE(board->boardState);
  // The judgement comes and goes within one frame: between frames the phase
  // shows the swing back at once.
  const std::vector<shotStep> expected{shotStep::striking, shotStep::rolling, shotStep::returning, shotStep::aiming};
  EXPECT_EQ(stepsUntil(*this, shotStep::aiming), expected);
  EXPECT_EQ(board->_shotTaken, 1);
  EXPECT_EQ(board->_gameStats->getTotalShots(), 1) << "judged once";
  EXPECT_TRUE(board->_inputController->inputModeON);
}

TEST_F(BoardTest, AWonGameEndsTheCycleAfterTheLastShotIsJudged) {
  start(Edition::Web);
  clearAllBut({6});
  ASSERT_TRUE(board->finalShot);
  ASSERT_EQ(board->phase.step(), shotStep::aiming);
  strike();
  cueMeets(6);
  pocket(6);
  EXPECT_TRUE(board->gameEnd);
  EXPECT_TRUE(board->boardState) << "the winning shot still rolls to rest";
  endShot();
  EXPECT_EQ(board->phase.step(), shotStep::ended);
  EXPECT_TRUE(board->gameEnd);
  EXPECT_EQ(board->_gameStats->getTotalShots(), 15);
}

TEST_F(BoardTest, NoSHOOTAndNoTouchesHandedBackWhileThePhaseIsUnderway) {
  struct Case {
    const char* name;
    std::vector<void (shotPhase::*)()> moves;
    bool underway;
  } cases[] = {
      {"aiming", {}, false},
      {"striking", {&shotPhase::startStrike}, true},
      {"rolling", {&shotPhase::startStrike, &shotPhase::strike}, true},
      {"returning", {&shotPhase::startStrike, &shotPhase::strike, &shotPhase::judge, &shotPhase::handBack}, false}};
  for (const Case& c : cases) {
    start(Edition::Device);
    auto& input = *board->_inputController;
    for (auto move : c.moves) (board->phase.*move)();
    EXPECT_EQ(input.shotUnderway(), c.underway) << c.name;
    // A No on a confirmation gives touches back only between shots.
    board->_quitGameBtn->onClick();
    board->_modalDialouge->_btnNo->onClick();
    EXPECT_EQ(input.inputModeON, !c.underway) << c.name;
    // SHOOT strikes only between shots (its strike switches touches off).
    input.inputModeON = true;
    board->_shootBtn->visible = board->_shootBtn->active = true;
    board->_shootBtn->onClick();
    EXPECT_EQ(input.inputModeON, c.underway) << c.name;
    if (!c.underway) {
      EXPECT_EQ(board->phase.step(), shotStep::striking) << c.name;
    }
    TearDown();
  }
}

}  // namespace
}  // namespace boardtest
