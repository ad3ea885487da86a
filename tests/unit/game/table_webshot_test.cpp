// The web shot input: press, drag, release, cancel and "ESCAPE"; the strike
// 0.5 s after the release with the velocity from the drag.
#include <cmath>

#include "shell/Keys.h"
#include "table_shot_fixture.h"

namespace tabletest {
namespace {

// Plays web shots frame by frame through webFrame, which takes the pointer position and then
// optional press, release and cancel states. A press locks the target, the drag length becomes the
// power, and the release either cancels or starts the cue's swing, which ends with a velocity on
// the cue ball's body. The frames have to come in that order, because later steps act on the
// targetSelected, selectedForce and forceSelected state left by earlier ones. The set-up already
// aims to the right, so a test can begin with its press.
class WebShotTest : public ShotTest {
 public:
  void SetUp() override {
    ShotTest::SetUp();
    wall(220, 100, 220, 300);  // the hint distance along angle 0 is 120
    makeController(100, 200);
    webFrame(400, 200);  // aim to the right
  }
};

TEST_F(WebShotTest, APressOnTheAreasBorderDoesNotFixTheAim) {
  // The points lie on the left, right, top and bottom limits, which count as outside; (1, 41), one
  // pixel in from the left and the top, is accepted.
  for (auto [x, y] : {std::pair{0.0, 200.0}, {640.0, 200.0}, {300.0, 40.0}, {300.0, 375.0}}) {
    webFrame(x, y, true);
    EXPECT_FALSE(controller->targetSelected) << x << "," << y;
    // Lets go after a refused press, so that the next point starts with a new press.
    webFrame(x, y, false, true);
  }
  EXPECT_EQ(soundCount("soundButtonUp3"), 0);
  webFrame(1, 41, true);
  EXPECT_TRUE(controller->targetSelected);
  EXPECT_TRUE(controller->boardMenuLock);
  EXPECT_EQ(soundCount("soundButtonUp3"), 1);
}

TEST_F(WebShotTest, ThePressFrameHidesTheAidsAndShowsThePowerLineOnThePressPoint) {
  webFrame(220, 200, true);
  EXPECT_FALSE(line->visible);
  EXPECT_FALSE(ghost->visible);
  EXPECT_TRUE(board._powerHintLine->visible);
  EXPECT_EQ(board._powerHintLine->hintPoint1, (core::Vec2{220, 200}));
  EXPECT_EQ(board._powerHintLine->hintPoint2, (core::Vec2{220, 200}));
  EXPECT_FALSE(game->mouse().shown()) << "the power line hides the framework pointer";
}

// The limit is exclusive: a drag of exactly 5 plays the foul sound and unlocks the menu, while
// 5.01 goes on to the strike. Both outcomes clear the zoom, hence the counts 1 and then 2.
TEST_F(WebShotTest, ReleaseAtFivePixelsCancelsAndJustOverStrikes) {
  webFrame(220, 200, true);
  webFrame(220, 205);
  webFrame(220, 205, false, true);
  EXPECT_FALSE(controller->targetSelected);
  EXPECT_FALSE(controller->boardMenuLock);
  EXPECT_EQ(soundCount("soundFoulShot.mp3"), 1);
  EXPECT_TRUE(line->visible);
  EXPECT_EQ(board.gameScreen->zoomClears, 1);

  webFrame(220, 200, true);
  webFrame(220, 205.01);
  webFrame(220, 205.01, false, true);
  EXPECT_TRUE(controller->forceSelected);
  EXPECT_FALSE(board._powerHintLine->visible);
  EXPECT_TRUE(game->mouse().shown());
  EXPECT_EQ(board.gameScreen->zoomClears, 2);
  EXPECT_EQ(board._timeBar->pauses, 1);
}

TEST_F(WebShotTest, StrikeComesHalfASecondLaterWithTheDragVelocity) {
  board._timeBar->_timeBonus = 2;
  webFrame(220, 200, true);  // the press lies the hint distance from the centre
  webFrame(270, 200);        // a drag of 50
  webFrame(270, 200, false, true);
  EXPECT_EQ(board._boardScore->_timeBonus, 2) << "the bonus of the release";
  // Changed after the release to show when the bonus is read: the score must still hold 2, not 1,
  // once the strike has happened.
  board._timeBar->_timeBonus = 1;
  EXPECT_TRUE(controller->boardMenuLock);
  // The cue swings in with an elastic ease-in: at half time it has hardly
  // left its pulled-back place (a straight swing would be halfway).
  const double pulledX = theCue->x, restX = controller->_zTweenX;
  for (int i = 0; i < 15; ++i) webFrame(270, 200);
  EXPECT_LT(std::abs(theCue->x - pulledX), 0.1 * std::abs(restX - pulledX)) << "elastic swing at half time";
  // Together with the 15 above this makes 29 frames, one short of the 30 that fill 0.5 s at 60 a
  // second, so no shot may have been taken yet.
  for (int i = 0; i < 14; ++i) webFrame(270, 200);
  EXPECT_FALSE(board.boardState);
  EXPECT_EQ(board._shotTaken, 0);
  // Remembers where new channels will start, so that the first sound of the strike can be found by
  // index.
  const size_t channelsBefore = channels.size();
  game->clock().advance(0.25);  // the strike stamps the clock's time
  webFrame(270, 200);
  ASSERT_TRUE(board.boardState);
  EXPECT_EQ(keys::timer.get(), double(game->clock().millis()));
  ASSERT_GT(channels.size(), channelsBefore);
  EXPECT_EQ(channels[channelsBefore].name.rfind("soundCueStrick", 0), 0u) << "the cue's own sound first";
  EXPECT_EQ(board._shotTaken, 1);
  EXPECT_FALSE(controller->boardMenuLock);
  EXPECT_EQ(board._boardScore->_timeBonus, 2);
  const b2Vec2 v = cueBall->getPhysBody()->GetLinearVelocity();
  EXPECT_NEAR(v.x, 250, 1e-3) << "set as computed: 120 x 50 x 5 / 120";
  EXPECT_NEAR(v.y, 0, 1e-3);
  EXPECT_TRUE(cueBall->getPhysBody()->IsAwake());
  EXPECT_EQ(controller->selectedForce, 0);
  EXPECT_FALSE(line->visible);
  // The cue fades out over the next second; a tween exists until then.
  tweens(0.95);
  EXPECT_TRUE(game->tweens().exists());
  tweens(0.1);
  EXPECT_NEAR(theCue->alpha, 0, 1e-9);
  EXPECT_FALSE(game->tweens().exists());
}

TEST_F(WebShotTest, TheEngineCapsTheTravelOfOneStepAtTwoMetres) {
  webFrame(220, 200, true);
  webFrame(320, 200);
  webFrame(320, 200, false, true);
  for (int i = 0; i < 30; ++i) webFrame(320, 200);
  // 120 x 100 x 5 / 120 = 500, still uncapped because the limit acts only when the world moves the
  // body.
  ASSERT_NEAR(cueBall->getPhysBody()->GetLinearVelocity().x, 500, 1e-3);
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
    if (tagOf(b)->type == "border") {
      world->DestroyBody(b);  // the wall would stop it
      // The loop would go on through b->GetNext(), and b no longer exists after DestroyBody.
      break;
    }
  }
  const float x0 = cueBall->getPhysBody()->GetPosition().x;
  step(1.0 / 60);
  EXPECT_NEAR(cueBall->getPhysBody()->GetPosition().x - x0, b2_maxTranslation, 1e-3);
  // Box2D scales the velocity down together with the travel: 2 m in 1/60 s leaves 120 of the 500.
  EXPECT_NEAR(cueBall->getPhysBody()->GetLinearVelocity().x, b2_maxTranslation * 60, 0.5);
}

// The drag of 150 is cut to a power of 100. The cue is placed from the power of the frame before,
// so it sits 412 behind the ball at first and 512 behind it one frame later.
TEST_F(WebShotTest, ALongDragIsPowerOneHundredAndTheCueFollowsAFrameLate) {
  webFrame(220, 200, true);
  webFrame(370, 200);
  EXPECT_EQ(controller->selectedForce, 100);
  EXPECT_NEAR(theCue->x, cueBall->x - 412, 1e-9) << "the pull-back uses last frame's power";
  webFrame(370, 200);
  EXPECT_NEAR(theCue->x, cueBall->x - 100 - 412, 1e-6);
  EXPECT_EQ(powerHintLine::lookFor(150).color, powerHintLine::kFull);
}

TEST_F(WebShotTest, EscapeCancelsAndTheLaterReleaseDoesNothing) {
  webFrame(220, 200, true);
  webFrame(260, 200);
  webFrame(260, 200, false, false, true);
  EXPECT_FALSE(controller->targetSelected);
  EXPECT_FALSE(controller->boardMenuLock);
  EXPECT_EQ(controller->selectedForce, 0);
  EXPECT_EQ(soundCount("soundFoulShot.mp3"), 1);
  webFrame(100, 300);  // still held: aiming follows the pointer again
  webFrame(100, 300);
  // The pointer is straight below the ball and y grows downwards, so the angle is +90.
  EXPECT_NEAR(theCue->angle, 90, 1e-3);
  // The cancel has cleared targetSelected, so this release finds no shot to start and adds no
  // second foul sound.
  webFrame(100, 300, false, true);
  EXPECT_FALSE(controller->forceSelected);
  EXPECT_EQ(board._shotTaken, 0);
  EXPECT_EQ(soundCount("soundFoulShot.mp3"), 1);

  webFrame(100, 300, false, false, true);  // no press held: still the foul sound
  EXPECT_EQ(soundCount("soundFoulShot.mp3"), 2);
}

TEST_F(WebShotTest, EscapeDuringTheStrikeDoesNothing) {
  webFrame(220, 200, true);
  webFrame(260, 200);
  webFrame(260, 200, false, true);
  // The release has set forceSelected, and from then on a cancel is ignored until the strike.
  webFrame(260, 200, false, false, true);
  EXPECT_TRUE(controller->forceSelected);
  EXPECT_EQ(soundCount("soundFoulShot.mp3"), 0);
}

TEST_F(WebShotTest, APressOnTheCueBallsCentreStrikesWithNoVelocity) {
  const b2Vec2 at = cueBall->getPhysBody()->GetPosition();
  const core::Vec2 centre{cueBall->x + 13, cueBall->y + 13};
  // With the press on the centre the direction has no length, so the drag of 40 gives a power that
  // multiplies zero. The shot is still counted.
  webFrame(centre.x, centre.y, true);
  webFrame(centre.x + 40, centre.y);
  webFrame(centre.x + 40, centre.y, false, true);
  for (int i = 0; i < 30; ++i) webFrame(centre.x + 40, centre.y);
  EXPECT_EQ(board._shotTaken, 1);
  EXPECT_EQ(cueBall->getPhysBody()->GetLinearVelocity().Length(), 0);
  EXPECT_EQ(cueBall->getPhysBody()->GetPosition().x, at.x);
}

TEST_F(WebShotTest, AZeroHintDistanceStillGivesAFiniteVelocity) {
  controller->_thrust = {120, 0};
  controller->selectedForce = 50;
  controller->_dist = 0;
  // A plain division by the distance would give infinity here; 120 x 50 x 5 = 30000 is the value
  // with the division left out.
  const core::Vec2 v = controller->webStrikeVelocity();
  EXPECT_TRUE(std::isfinite(v.x));
  EXPECT_NEAR(v.x, 120 * 50 * 5, 1e-9);
}

TEST_F(WebShotTest, NothingHappensWhilePausedOrWhileAShotRuns) {
  Dictionary::Hold paused = keys::gamePaused.hold();
  webFrame(220, 200, true);
  EXPECT_FALSE(controller->targetSelected);
  paused.release();
  webFrame(220, 200, false, true);
  // The pause is over and the button is up, so only the running shot can refuse the next press.
  board.phase.strike();
  webFrame(220, 200, true);
  EXPECT_FALSE(controller->targetSelected);
}

}  // namespace
}  // namespace tabletest
