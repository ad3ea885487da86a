// The shot input's lifetimes: a controller dropped while its strike or
// swing-back tween runs is never called back, and a controller that outlives
// its cue ball's body (pocketed, taken out of the world) touches no freed or
// recycled body.
#include "shell/Keys.h"
#include "table_shot_fixture.h"

namespace tabletest {
namespace {

class ControllerLifeTest : public ShotTest {
 public:
  explicit ControllerLifeTest(Edition e = Edition::Web) : ShotTest(e) {}

  // Runs the tweens (and nothing else) for `seconds`.
  void runTweens(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) game->tweens().step(1.0 / 60);
  }
  // A web press on (220, 200), a drag of 50 and the release: the strike tween runs.
  void startWebStrike() {
    webFrame(220, 200, true);
    webFrame(270, 200);
    webFrame(270, 200, false, true);
    ASSERT_TRUE(game->tweens().exists());
  }
  // Marks the cue ball pocketed; its next update takes its body out of the world.
  void pocketCueBall() {
    cueBall->tag().setUsarDataStaus(bodyStatus::pocketed);
    updateAll();
    ASSERT_EQ(cueBall->getPhysBody(), nullptr);
    ASSERT_EQ(cueBall->bodyRemovals(), 1);
  }
};

TEST_F(ControllerLifeTest, AControllerDroppedDuringItsTweensIsNotCalledBack) {
  struct Case {
    const char* what;
    void (*begin)(ControllerLifeTest&);
  } cases[] = {
      {"strike", [](ControllerLifeTest& t) { t.startWebStrike(); }},
      {"swing-back", [](ControllerLifeTest& t) { t.controller->setCuePosition(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wall(220, 100, 220, 300);
    makeController(100, 200);
    webFrame(400, 200);
    c.begin(*this);
    board.phase.strike();  // the swing-back's end would clear it
    const int shots = board._shotTaken;
    controller.reset();  // the board goes; the cue and the tween stay
    runTweens(1.0);
    EXPECT_EQ(board._shotTaken, shots) << "no strike from a controller that is gone";
    EXPECT_TRUE(board.boardState) << "no hand made ready by a controller that is gone";
    EXPECT_EQ(cueBall->getPhysBody()->GetLinearVelocity(), b2Vec2(0, 0));
    game->tweens().killAll();
  }
}

TEST_F(ControllerLifeTest, AStrikeRunsItsCourseWhileTheControllerLives) {
  wall(220, 100, 220, 300);
  makeController(100, 200);
  webFrame(400, 200);
  startWebStrike();
  runTweens(1.0);
  EXPECT_EQ(board._shotTaken, 1);
  EXPECT_GT(cueBall->getPhysBody()->GetLinearVelocity().x, 0);
}

// A pocketed cue ball's body is freed, and the next body made takes its memory:
// aiming or striking through a kept copy would turn and strike that ball.
TEST_F(ControllerLifeTest, AfterThePocketingNoOtherBallIsAimedOrStruck) {
  makeController(100, 200);
  webFrame(400, 200);
  pocketCueBall();
  auto other = ballAt(5, 400, 300);
  const b2Vec2 at = other->getPhysBody()->GetPosition();
  webFrame(400, 100);  // aims
  startWebStrike();
  runTweens(1.0);
  const b2Body* body = other->getPhysBody();
  EXPECT_EQ(body->GetAngle(), 0) << "turned by the aim";
  EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0, 0)) << "struck";
  EXPECT_EQ(body->GetPosition(), at);
  EXPECT_EQ(board._shotTaken, 1) << "the shot itself still counts";

  // The re-spotted cue ball is the one aimed from then on, as the board hands it back.
  auto respotted = ballAt(0, 100, 200);
  controller->setCueBallPear(respotted);
  controller->setCuePosition();
  runTweens(0.6);
  webFrame(100, 300);  // straight down
  EXPECT_NEAR(respotted->getPhysBody()->GetAngle(), std::numbers::pi / 2, 1e-6);
  EXPECT_EQ(other->getPhysBody()->GetAngle(), 0);
}

class DeviceControllerLifeTest : public ControllerLifeTest {
 public:
  DeviceControllerLifeTest() : ControllerLifeTest(Edition::Device) {}
  void SetUp() override {
    ControllerLifeTest::SetUp();
    keys::deviceScale.set(1);
  }
};

TEST_F(DeviceControllerLifeTest, SHOOTThenTheControllerGoesBeforeTheStrike) {
  makeController(120, 210);
  controller->inputModeON = true;
  keys::cueShotForce.set(40);
  controller->shot();
  ASSERT_TRUE(game->tweens().exists());
  controller.reset();
  runTweens(1.0);
  EXPECT_EQ(board._shotTaken, 0);
  EXPECT_EQ(cueBall->getPhysBody()->GetLinearVelocity(), b2Vec2(0, 0));
}

TEST_F(DeviceControllerLifeTest, TouchesAfterThePocketingTurnNoOtherBall) {
  makeController(120, 210);
  controller->inputModeON = true;
  pocketCueBall();
  auto other = ballAt(5, 400, 300);
  controller->mouseDownEvent({rt::EventType::MouseDown, nullptr, nullptr, 300, 100, true});
  controller->mouseMoveEvent({rt::EventType::MouseMove, nullptr, nullptr, 320, 80, true});
  controller->mouseUpEvent({rt::EventType::MouseUp, nullptr, nullptr, 320, 80, true});
  keys::cueShotForce.set(40);
  controller->shot();
  runTweens(1.0);
  EXPECT_EQ(other->getPhysBody()->GetAngle(), 0);
  EXPECT_EQ(other->getPhysBody()->GetLinearVelocity(), b2Vec2(0, 0));
}

}  // namespace
}  // namespace tabletest
