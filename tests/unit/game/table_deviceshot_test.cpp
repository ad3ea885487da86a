// The device shot input: touches that aim and those that do not, the power
// gauge's sweep and bar, SHOOT with the gauge's value, "Use cue to aim".
#include <numbers>

#include "shell/Keys.h"
#include "table_shot_fixture.h"
#include "ui/modalDialouge.h"

namespace tabletest {
namespace {

class DeviceShotTest : public ShotTest {
 public:
  DeviceShotTest() : ShotTest(Edition::Device) {}
  void SetUp() override {
    ShotTest::SetUp();
    keys::deviceScale.set(1);
    game->gameObject()->x = game->gameObject()->y = 0;
    game->gameObject()->scaleX = game->gameObject()->scaleY = 1;
  }
  void press(double x, double y) {
    controller->mouseDownEvent({rt::EventType::MouseDown, nullptr, nullptr, x, y, true});
  }
  void move(double x, double y) {
    controller->mouseMoveEvent({rt::EventType::MouseMove, nullptr, nullptr, x, y, true});
  }
  void release(double x, double y) { controller->mouseUpEvent({rt::EventType::MouseUp, nullptr, nullptr, x, y, true}); }
  double force() const { return keys::cueShotForce.get(); }
};

TEST_F(DeviceShotTest, TouchesAimOnlyWhileInputIsOnAndOffTheHudButtons) {
  makeController(120, 210);
  const float start = cueBall->getPhysBody()->GetAngle();
  press(200, 300);
  EXPECT_EQ(cueBall->getPhysBody()->GetAngle(), start) << "input is off until the board sets it";
  controller->inputModeON = true;
  // Three points along the top of the screen, where the HUD buttons take the touch and the aim
  // must not move.
  for (auto [x, y] : {std::pair{610.0, 10.0}, {570.0, 10.0}, {530.0, 10.0}}) {
    press(x, y);
    EXPECT_EQ(cueBall->getPhysBody()->GetAngle(), start) << x;
  }
  board._shootBtn->visible = true;
  press(560, 300);
  EXPECT_EQ(cueBall->getPhysBody()->GetAngle(), start) << "SHOOT takes its own touch";
  board._shootBtn->visible = false;
  // Same point as the press before; only the button's visibility differs, so that flag alone
  // decides whether the touch aims.
  press(560, 300);
  EXPECT_NE(cueBall->getPhysBody()->GetAngle(), start) << "a hidden SHOOT is table";
}

TEST_F(DeviceShotTest, ATapShowsShootAndStartsTheSweepFromOne) {
  makeController(120, 210);
  controller->inputModeON = true;
  // The point lies 200 pixels right of the ball at the same height, which gives the thrust (1, 0)
  // and the angle 0 checked below.
  press(320, 210);
  release(320, 210);
  EXPECT_TRUE(board._shootBtn->visible);
  EXPECT_TRUE(board._shootBtn->active);
  auto& gauge = *board._cueInputForce;
  EXPECT_TRUE(gauge._active);
  EXPECT_EQ(gauge.barBack->alpha, 1) << "first shown by play, at alpha 1";
  EXPECT_EQ(force(), 1);
  EXPECT_NEAR(cueBall->getPhysBody()->GetAngle(), 0, 1e-6);
  EXPECT_NEAR(controller->_thrust.x, 1, 1e-9);
  tweens(0.6);
  // After 0.6 s the sweep is half way: 1 + 99 * 0.5 = 50.5.
  EXPECT_NEAR(force(), 1 + 99 * 0.5, 1.0);
  // A second touch holds the sweep where it stands; its release resumes it.
  press(320, 100);
  const double held = force();
  tweens(0.3);
  EXPECT_EQ(force(), held);
  EXPECT_FALSE(board._shootBtn->visible);
  const double faded = gauge.bar->alpha;
  EXPECT_LT(faded, 1) << "the touch fades the gauge out";
  release(320, 100);
  tweens(1.0 / 60);
  EXPECT_GT(force(), held);
  // A single tick moves the force only a little, so the bound tells a resumed sweep from one that
  // jumped ahead; the check above rules out a restart from 1.
  EXPECT_LT(force(), held + 5);
  // The release fades it back in over 0.5 s.
  tweens(0.2);
  EXPECT_GT(gauge.bar->alpha, faded);
  EXPECT_LT(gauge.bar->alpha, 1);
  // With the earlier tick and 0.2 s, this brings the time since the release to about 0.57 s, past
  // the end of the 0.5 s fade.
  tweens(0.35);
  EXPECT_DOUBLE_EQ(gauge.bar->alpha, 1);
  EXPECT_DOUBLE_EQ(gauge.barBack->alpha, 1);
}

// A yes/no dialog opened and closed over a sweep that a second touch holds
// leaves it held: closing resumes only what the dialog paused.
TEST_F(DeviceShotTest, ADialogOverAHeldSweepLeavesItHeld) {
  makeMain();  // the dialog reaches the game object
  makeController(120, 210);
  controller->inputModeON = true;
  press(320, 210);
  release(320, 210);
  tweens(0.3);
  press(320, 100);  // holds the sweep
  const double held = force();
  // An unrelated tween, started after the touch and so not held by it. It shows that the dialog
  // really pauses what runs and resumes it on closing; without it, a dialog that resumed nothing
  // would pass too.
  auto rolling = std::make_shared<double>(0);  // something else running meanwhile
  game->tweens().to(tween::Target::of(rolling), {{tween::number("v", *rolling), 100.0}}, {.duration = 1});
  auto dialog = std::make_shared<modalDialouge>(*game, main.get());
  dialog->showYesNoDialouge([] {}, [] {}, "Are you sure you want to Quit?", "Quit Game");
  tweens(0.3);
  EXPECT_EQ(*rolling, 0);
  dialog->hideDialouge();
  tweens(0.3);
  EXPECT_EQ(force(), held) << "the touch still holds the sweep";
  EXPECT_GT(*rolling, 0) << "what the dialog paused runs again";
  release(320, 100);
  tweens(1.0 / 60);
  EXPECT_GT(force(), held);
}

TEST_F(DeviceShotTest, ShootStrikesWithTheGaugesValue) {
  makeController(120, 210);
  controller->inputModeON = true;
  press(220, 210);
  release(220, 210);
  board._cueInputForce->end();
  keys::cueShotForce.set(40);
  controller->shot();
  EXPECT_FALSE(controller->inputModeON);
  EXPECT_NEAR(theCue->x, cueBall->x - 40 - 412, 1e-6);
  EXPECT_FALSE(board._shootBtn->active);
  tweens(0.5);
  ASSERT_TRUE(board.boardState);
  const b2Vec2 v = cueBall->getPhysBody()->GetLinearVelocity();
  EXPECT_NEAR(v.x, 40, 1e-4);
  EXPECT_NEAR(v.y, 0, 1e-4);
  EXPECT_EQ(board._shotTaken, 1);
}

TEST_F(DeviceShotTest, NoTouchAimsWhileTheShotStrikesOrRolls) {
  makeController(120, 210);
  controller->inputModeON = true;
  press(220, 210);
  release(220, 210);
  controller->shot();
  // Touches forced back on (as a No on a confirmation once did) still find
  // the shot under way: during the strike's 0.5 s, then while it rolls.
  for (double seconds : {0.2, 0.4}) {
    controller->inputModeON = true;
    const float angle = cueBall->getPhysBody()->GetAngle();
    press(300, 100);
    EXPECT_TRUE(controller->shotUnderway()) << seconds;
    EXPECT_EQ(cueBall->getPhysBody()->GetAngle(), angle) << seconds;
    tweens(seconds);
  }
  ASSERT_TRUE(board.boardState);
  board.phase.judge();  // the board has judged the shot
  EXPECT_FALSE(controller->shotUnderway());
  const float angle = cueBall->getPhysBody()->GetAngle();
  press(300, 100);
  EXPECT_NE(cueBall->getPhysBody()->GetAngle(), angle) << "the next turn aims again";
}

// A device aim comes once (a touch, the hand-back's re-aim): its aids show
// it at once, not the aim before it (the web's trail one frame behind).
TEST_F(DeviceShotTest, AnAimShowsItsAidsAtOnce) {
  makeController(120, 210);
  controller->adjustHints(320, 210);
  controller->adjustHints(120, 310);  // straight down
  EXPECT_NEAR(cueBall->getPhysBody()->GetAngle(), std::numbers::pi / 2, 1e-6);
  EXPECT_NEAR(theCue->angle, 90, 1e-4);
  EXPECT_NEAR(line->angle, 90, 1e-4);
  EXPECT_NEAR(ghost->x + 13, cueBall->centrePx().x, 1e-3) << "the ghost ball straight below";
  EXPECT_GT(ghost->y, cueBall->y + 100);
}

TEST_F(DeviceShotTest, UseCueToAimReversesAimAndDirection) {
  keys::inputTouchCue.set(true);
  makeController(120, 210);
  controller->adjustHints(200, 210);
  controller->setThrustVector(200, 210);
  EXPECT_NEAR(controller->_thrust.x, -1, 1e-9);
  EXPECT_NEAR(controller->_thrust.y, 0, 1e-9);
  EXPECT_NEAR(std::cos(cueBall->getPhysBody()->GetAngle()), -1, 1e-6);
}

TEST_F(DeviceShotTest, APointOnTheCentreKeepsTheLastDirection) {
  makeController(120, 210);
  controller->setThrustVector(120, 300);
  // This is the ball's centre, so the offset is (0, 0) and has no direction to normalise; the
  // downward (0, 1) from the call before must survive.
  controller->setThrustVector(cueBall->x + 13, cueBall->y + 13);
  EXPECT_NEAR(controller->_thrust.x, 0, 1e-9);
  EXPECT_NEAR(controller->_thrust.y, 1, 1e-9);
}

TEST_F(DeviceShotTest, AReSpottedBallAimsFromItsBodyBeforeItsPictureFollows) {
  makeController(120, 210);
  // A re-spot: a new cue ball whose picture has not followed its body yet.
  auto spotted = ballAt(0, 300, 150);
  controller->setCueBallPear(spotted);
  const b2Vec2 c = spotted->getPhysBody()->GetPosition();
  // The target is built from the body's position, in metres times 30, so measuring from the
  // picture instead would show up as a tilt in y.
  controller->setThrustVector(c.x * 30 + 100, c.y * 30);
  EXPECT_NEAR(controller->_thrust.x, 1, 1e-9);
  EXPECT_NEAR(controller->_thrust.y, 0, 1e-9) << "level with the ball's centre is a level shot";
}

TEST_F(DeviceShotTest, TouchesAreMeasuredFromTheCanvasCornerAndScaled) {
  // Screen 960 x 540: scale 1.44, canvas corner at (19.2, 0).
  keys::deviceScale.set(1.44);
  game->gameObject()->x = 19.2;
  game->gameObject()->scaleX = game->gameObject()->scaleY = 1.44;
  makeController(120, 210);
  controller->inputModeON = true;
  press(480, 270);  // the display's middle is the canvas point (320, 187.5)
  const double dx = 320 - 120, dy = 187.5 - 210;
  EXPECT_NEAR(controller->_thrust.x, dx / std::hypot(dx, dy), 1e-9);
  EXPECT_NEAR(controller->_thrust.y, dy / std::hypot(dx, dy), 1e-9);
}

TEST_F(DeviceShotTest, GaugeBarWidths) {
  struct Case {
    double force, width;
  } cases[] = {{1, 4}, {2, 7}, {2.5, 9}, {2.8, 5}, {50, 156}, {100, 316}};
  for (const Case& c : cases) EXPECT_EQ(cueInputForce::barWidthFor(c.force, 320), c.width) << c.force;
}

TEST_F(DeviceShotTest, ASweepOfNoTimeStillYieldsValuesAndNeverStalls) {
  auto& gauge = *board._cueInputForce;
  for (double seconds : {0.0, -0.5}) {
    keys::shotPowerTimer.set(seconds);
    gauge.play();
    for (int i = 0; i < 10; ++i) {
      game->tweens().step(1.0 / 60);
      EXPECT_GE(force(), 1);
      EXPECT_LE(force(), 100);
    }
    gauge.end();
  }
  keys::shotPowerTimer.set(0.8);  // after 8 pocketed balls
  gauge.play();
  tweens(0.8);
  EXPECT_NEAR(force(), 100, 1e-6);
}

TEST_F(DeviceShotTest, ResetHidesTheGaugeAndEndKeepsTheValue) {
  auto& gauge = *board._cueInputForce;
  gauge.play();
  tweens(0.3);
  gauge.end();
  const double kept = force();
  // Time goes on after end() to show that the value is truly at rest and not just unchanged so
  // far.
  tweens(0.3);
  EXPECT_EQ(force(), kept);
  EXPECT_FALSE(gauge._active);
  // Unlike end(), this discards the value: the force returns to 1, the lowest value of the sweep.
  gauge.zreset();
  EXPECT_EQ(force(), 1);
  EXPECT_FALSE(gauge.bar->visible);
  EXPECT_EQ(gauge.tmpWidth, 1);
}

}  // namespace
}  // namespace tabletest
