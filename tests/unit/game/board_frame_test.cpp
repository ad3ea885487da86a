// The frame every board shares: what a new board publishes and lays out, the
// end-of-shot test, the hand-back, the cue shadow, and quit and restart with
// their confirmation.
#include <cmath>
#include <numbers>

#include "board_fixture.h"
#include "game/TableLayout.h"
#include "shell/Keys.h"
#include "table/Drennik.h"

namespace boardtest {
namespace {

// Adds the edition as a parameter, so each TEST_P runs once per edition. Tests of behaviour that
// belongs to one edition use BoardTest directly and name the edition in start.
class BoardFrameTest : public BoardTest, public ::testing::WithParamInterface<Edition> {};

TEST_P(BoardFrameTest, NewBoardPublishesTheTableAndSpotsTheCueBall) {
  start(GetParam());
  EXPECT_EQ(keys::ballsOnBoard.get(), board->ballsOnBoard);
  EXPECT_EQ(keys::contactDispatcher.get(), board->contact_listener.dispatcher);
  EXPECT_EQ(keys::eightBallId.value().integer(), 6);
  ASSERT_EQ(board->ballsOnBoard->size(), 16u);
  // The ids run in order except that 9 and 6 trade places: 9 stands at index 5 and 6, the black,
  // at index 8. The cue ball, id 0, closes the list.
  const int order[] = {1, 2, 3, 4, 5, 9, 7, 8, 6, 10, 11, 12, 13, 14, 15, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ((*board->ballsOnBoard)[i]->id, order[i]) << i;
  EXPECT_EQ(board->_cueBall, board->ballsOnBoard->back());
  EXPECT_NEAR(board->_cueBall->centrePx().x, 120, 1e-3);
  EXPECT_NEAR(board->_cueBall->centrePx().y, 210, 1e-3);
  EXPECT_EQ(board->cueballPosSensor->GetPosition(), b2Vec2(0, 0)) << "the sensor is parked";
  EXPECT_EQ(board->tableBottom->size(), 6u);
  EXPECT_EQ(board->device(), GetParam() == Edition::Device);
  if (board->device()) {
    EXPECT_DOUBLE_EQ(keys::shotPowerTimer.get(), 1.2);
    EXPECT_TRUE(board->_inputController->inputModeON);
    EXPECT_FALSE(board->_shootBtn->visible);
  }
  EXPECT_FALSE(game->tweens().exists()) << "a new board kills every tween";
}

TEST_F(BoardTest, BoardsPlayedOneAfterAnotherLeaveNoScreenHandlersBehind) {
  start(Edition::Device);
  board.reset();
  // Measured with no board alive, so it holds only the handlers that outlast a board. Each game
  // must add exactly three to it; a board that left its own behind would show as six in the second
  // game.
  const std::size_t without = game->noticeHandlerCount();
  for (int i = 0; i < 10; ++i) {
    newBoard(Edition::Device);
    EXPECT_EQ(game->noticeHandlerCount(), without + 3) << "game " << i;
    // The living board still fits on each notice.
    board->thisScreenScale = 0;
    // The scale was set to zero just before, so finding deviceScale in it afterwards proves that
    // this switch reached the living board.
    game->setFullscreen(!game->fullscreen());
    EXPECT_DOUBLE_EQ(board->thisScreenScale, keys::deviceScale.get()) << "game " << i;
    board.reset();
  }
  EXPECT_EQ(game->noticeHandlerCount(), without);
  game->setFullscreen(!game->fullscreen());  // reaches no board that is gone
}

TEST_P(BoardFrameTest, TheShotEndsOnlyWhenEverythingRestsAndNoTweenRuns) {
  start(GetParam());
  strike();
  board->_cue->alpha = 1;
  // Delay and duration make one second, or about 60 frames, so the fade is still under way after
  // the 31 frames run before the pause.
  game->tweens().to(tween::Target::of(board->_cue), {{tween::number("alpha", board->_cue->alpha), 0.0}},
                    {.duration = 0.5, .delay = 0.5});
  ballOf(3)->getPhysBody()->SetAwake(true);
  frames(1);
  EXPECT_TRUE(board->boardState) << "a ball awake and a tween running";
  ballOf(3)->getPhysBody()->SetAwake(false);
  frames(30);
  EXPECT_TRUE(board->boardState) << "the cue's fade still runs";
  Dictionary::Hold paused = keys::gamePaused.hold();
  // The fixture steps tweens even while paused, so the fade ends during these frames. With the
  // ball asleep too, the pause is all that still holds the shot open, and one frame after its
  // release is enough to judge it.
  frames(60);
  EXPECT_TRUE(board->boardState) << "held by the game-level pause";
  paused.release();
  frames(1);
  EXPECT_FALSE(board->boardState);
  EXPECT_EQ(board->_checkState, 16);
  EXPECT_EQ(board->_gameStats->getTotalShots(), 1);
}

TEST_P(BoardFrameTest, HandBackRespotsTheCueBallAndTimesOneSecondPerBall) {
  start(GetParam());
  strike();
  cueMeets(1);
  pocket(1);
  pocket(0);
  endShot();
  // Sixteen balls less ball 1; the pocketed cue ball is back on the table and counts. Those 15
  // give the 15000 on the time bar, 1000 for each.
  ASSERT_EQ(board->ballsOnBoard->size(), 15u);
  EXPECT_FALSE(board->_cueBall->dead);
  // The shot input keeps its own pointer to the cue ball, which has to follow when the ball is
  // replaced.
  EXPECT_EQ(board->_inputController->_cueball, board->_cueBall) << "the shot input has the new cue ball";
  EXPECT_DOUBLE_EQ(board->_timeBar->_time, 15000);
  EXPECT_TRUE(board->_timeBar->_running);
  EXPECT_FALSE(board->foulMove);
  EXPECT_FALSE(board->shotPocketed);
  if (board->device()) {
    EXPECT_TRUE(board->_inputController->inputModeON);
    EXPECT_FALSE(board->_shootBtn->active);
  } else {
    auto* web = dynamic_cast<defaultBoard*>(board.get());
    EXPECT_TRUE(web->timeBonusLabelTxt->visible);
  }
}

TEST_P(BoardFrameTest, CueShadowFollowsTheCueThickerLowerDown) {
  start(GetParam());
  for (double y : {100.0, 300.0}) {
    board->_cue->x = 50;
    board->_cue->y = y;
    board->_cue->angle = 30;
    board->_cue->alpha = 0.4;
    frames(1);
    EXPECT_DOUBLE_EQ(board->_cueShadow->x, 51);
    EXPECT_DOUBLE_EQ(board->_cueShadow->y, y + 7);
    // The stretch grows with the shadow's height on screen: a cue at 100 puts the shadow at 107
    // and the scale at 2.07, a cue at 300 gives 307 and 4.07.
    EXPECT_DOUBLE_EQ(board->_cueShadow->scale.y, 1 + (y + 7) / 100);
    EXPECT_DOUBLE_EQ(board->_cueShadow->angle, 30);
    EXPECT_DOUBLE_EQ(board->_cueShadow->alpha, 0.4);
  }
  Dictionary::Hold paused = keys::gamePaused.hold();
  board->_cue->y = 200;
  frames(1);
  // 307 is left from the loop's second pass; following the cue to 200 would have given 207.
  EXPECT_DOUBLE_EQ(board->_cueShadow->y, 307) << "not moved while paused";
}

TEST_P(BoardFrameTest, NoOnAConfirmationGivesTheGameBack) {
  start(GetParam());
  for (bool quit : {true, false}) {
    (quit ? board->_quitGameBtn : board->_restartGameBtn)->onClick();
    EXPECT_TRUE(keys::gamePaused.on());
    EXPECT_FALSE(board->gameHudOverlay->visible);
    EXPECT_FALSE(board->_quitGameBtn->active);
    EXPECT_EQ(board->_modalDialouge->titleText->text, quit ? "Quit Game" : "Restart Game");
    // Pressed with a dialog already up. The single No that follows must still be enough to end the
    // pause.
    board->_restartGameBtn->onClick();
    board->_modalDialouge->_btnNo->onClick();
    EXPECT_FALSE(keys::gamePaused.on());
    EXPECT_TRUE(board->gameHudOverlay->visible);
    EXPECT_TRUE(board->_quitGameBtn->active && board->_restartGameBtn->active);
    if (board->device()) {
      EXPECT_TRUE(board->_inputController->inputModeON);
    }
    // Clears any tween the dialog left, so the restart pass doesn't begin with the quit pass's
    // animations.
    game->tweens().killAll();
  }
}

TEST_P(BoardFrameTest, YesLeavesForTheMenuOrANewGame) {
  for (bool quit : {true, false}) {
    start(GetParam());
    (quit ? board->_quitGameBtn : board->_restartGameBtn)->onClick();
    board->_modalDialouge->_btnYes->onClick();
    board.reset();  // the board goes with its state, its dialog still up
    game->runFrame();
    // Drennik is the state that a restart leads to. For quit the cast gives null, as the fixture
    // supplies a bare state in place of the menu.
    const bool intoPlay = dynamic_cast<Drennik*>(game->state()) != nullptr;
    EXPECT_EQ(intoPlay, !quit) << (quit ? "quit" : "restart");
    // A new game ends the pause the dialog left; the bare state standing in
    // for the menu here does not.
    EXPECT_EQ(keys::gamePaused.on(), quit) << (quit ? "quit" : "restart");
    // Called by hand so that the second pass builds a fresh game. The framework calls it again
    // after the test, when resetting the empty pointers does nothing.
    TearDown();
  }
}

TEST_F(BoardTest, WebConfirmationIsRefusedWhileAnAimIsFixed) {
  start(Edition::Web);
  board->_inputController->boardMenuLock = true;
  board->_quitGameBtn->onClick();
  EXPECT_FALSE(keys::gamePaused.on());
  EXPECT_TRUE(board->gameHudOverlay->visible);
  // The refused click leaves the button active, so the same click works once the lock is lifted.
  EXPECT_TRUE(board->_quitGameBtn->active);
  board->_inputController->boardMenuLock = false;
  board->_quitGameBtn->onClick();
  EXPECT_TRUE(keys::gamePaused.on());
}

TEST_F(BoardTest, ClassicNoKeepsTouchesOffFromShootUntilTheHandBack) {
  start(Edition::Device);
  auto& input = *board->_inputController;
  board->_cueInputForce->play();
  // A new device board hides SHOOT, so the button is shown and enabled here before it is clicked.
  board->_shootBtn->visible = board->_shootBtn->active = true;
  board->_shootBtn->onClick();  // SHOOT: the strike's 0.5 s begin, no shot rolls yet
  ASSERT_FALSE(input.inputModeON);
  ASSERT_FALSE(board->boardState);
  board->_quitGameBtn->onClick();
  board->_modalDialouge->_btnNo->onClick();
  // With no strike under way, No switches touches back on at once, as the test of both editions
  // above expects; here that has to wait for the end of the shot.
  EXPECT_FALSE(input.inputModeON) << "no aiming while the strike is under way";
  endShot();
  EXPECT_TRUE(input.inputModeON) << "the hand-back switches touches on";
}

TEST_F(BoardTest, DeviceHandBackAimsTheCueAndTheAidsAtTheReAimPoint) {
  start(Edition::Device);
  board->_cueInputForce->play();
  board->_shootBtn->visible = board->_shootBtn->active = true;
  game->mouse().moveTo(144, 209);  // the last touch is SHOOT's, left of the cue ball
  board->_shootBtn->onClick();
  endShot();
  frames(40);  // the cue's swing back
  const b2Vec2 c = board->_cueBall->getPhysBody()->GetPosition();
  // The direction from the cue ball's centre to the point 320,188, in degrees, with 30 pixels to a
  // physics unit. A ball at 120,210 would give atan2(-22, 200), about -6.3.
  const double want = std::atan2(188 - c.y * 30.0, 320 - c.x * 30.0) * 180 / std::numbers::pi;
  EXPECT_NEAR(board->_cueHintLine->angle, want, 1e-3) << "the aiming line";
  // The remainder drops whole turns, so a cue that swung round to the wanted angle plus 360 also
  // counts as aimed.
  EXPECT_NEAR(std::remainder(board->_cue->angle - want, 360), 0, 1e-3) << "the cue";
  // Adding the ball radius of 13 turns the ghost's corner position into its centre before the
  // direction is taken.
  const double ghostX = board->_cueHintBall->x + 13 - c.x * 30.0, ghostY = board->_cueHintBall->y + 13 - c.y * 30.0;
  EXPECT_NEAR(std::atan2(ghostY, ghostX) * 180 / std::numbers::pi, want, 0.5) << "the ghost ball";
}

TEST_F(BoardTest, ClassicNoWhileAimingResumesTheGaugeWhereItStood) {
  start(Edition::Device);
  board->_cueInputForce->play();
  frames(20);
  board->_restartGameBtn->onClick();
  // Read once the dialog is up, so the next 20 frames show whether the gauge is really held; the
  // comparison allows no drift.
  const double force = keys::cueShotForce.get();
  frames(20);
  EXPECT_DOUBLE_EQ(keys::cueShotForce.get(), force) << "held under the dialog";
  board->_modalDialouge->_btnNo->onClick();
  EXPECT_TRUE(board->_shootBtn->active);
  EXPECT_TRUE(board->_cueInputForce->active);
  frames(2);
  EXPECT_NE(keys::cueShotForce.get(), force) << "the sweep goes on";
}

// The generator names the instances, so a failure reads as web or device instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Editions, BoardFrameTest, ::testing::Values(Edition::Web, Edition::Device),
                         [](const auto& info) { return info.param == Edition::Web ? "web" : "device"; });

}  // namespace
}  // namespace boardtest
