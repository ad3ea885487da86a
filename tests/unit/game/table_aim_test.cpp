// Aiming: the three ray casts, the hint distance, the ghost ball, the aiming
// line and the cue placed from it; the swing back.
#include <functional>
#include <string>

#include "table/boardEdge.h"
#include "table_shot_fixture.h"

namespace tabletest {
namespace {

using AimTest = ShotTest;

TEST_F(AimTest, HintDistanceFromTheThreeRays) {
  struct Case {
    const char* name;
    std::function<void(AimTest&)> build;
    double dist, ghostAhead, lineLength;
  } cases[] = {
      {"nothing within 640", [](AimTest&) {}, 640, 627, 601},
      {"a wall 120 ahead", [](AimTest& t) { t.wall(220, 100, 220, 300); }, 120, 107, 81},
      {"a side ray first at 100",
       [](AimTest& t) {
         t.wall(220, 100, 220, 300);
         t.wall(200, 213.2, 200, 214.6);  // only in the right-hand side ray's path
       },
       113, 100, 74},
      {"a pocket's sensor, not the cushion behind it",
       [](AimTest& t) {
         t.wall(310, 100, 310, 300);
         t.pocketsMade.push_back(std::make_shared<pocket>(*t.context, -3, 300, 200));
       },
       194, 181, 155},
  };
  for (const Case& c : cases) {
    // The previous case's balls, pockets and controller go before their world does.
    controller.reset();
    cueBall.reset();
    for (const auto& b : balls) layer->remove(b);
    balls.clear();
    pocketsMade.clear();
    newContext();
    c.build(*this);
    makeController();
    game->mouse().moveTo(400, 200);
    controller->adjustHints();
    EXPECT_NEAR(controller->_dist, c.dist, 0.01) << c.name;
    EXPECT_NEAR(ghostAhead(), c.ghostAhead, 0.01) << c.name;
    EXPECT_NEAR(line->_width, c.lineLength, 0.01) << c.name;
    EXPECT_EQ(controller->lambda, (std::array<double, 3>{1, 1, 1})) << "reset after each update";
  }
}

TEST_F(AimTest, TheAidsShowTheAimOfTheUpdateBefore) {
  makeController(100, 200);
  game->mouse().moveTo(100, 300);  // straight down
  controller->adjustHints();
  EXPECT_NEAR(theCue->angle, 0, 1e-9) << "drawn along the body's old angle";
  EXPECT_NEAR(cueBall->getPhysBody()->GetAngle(), std::numbers::pi / 2, 1e-6);
  controller->adjustHints();
  EXPECT_NEAR(theCue->angle, 90, 1e-4);
  EXPECT_NEAR(line->angle, 90, 1e-4);
  // The cue rests with its pivot on the ball's centre.
  EXPECT_NEAR(theCue->x, cueBall->x - 412, 1e-9);
  EXPECT_NEAR(theCue->y, cueBall->y + 6.5, 1e-9);
  EXPECT_NEAR(theCue->x + theCue->origin.x, cueBall->centrePx().x, 1e-4);
  EXPECT_NEAR(theCue->y + theCue->origin.y, cueBall->centrePx().y, 1e-4);
  // A point on the centre itself aims at 0.
  const b2Vec2 at = cueBall->getPhysBody()->GetPosition();
  game->mouse().moveTo(at.x * 30.0, at.y * 30.0);
  controller->adjustHints();
  EXPECT_EQ(cueBall->getPhysBody()->GetAngle(), 0);
}

// A re-spotted cue ball is drawn where its body is only from its first
// update on; the cue and the aids are placed by the body at once.
TEST_F(AimTest, AfterARespotTheAidsSitOnTheNewBallsCentre) {
  makeController(100, 200);
  struct Place {
    const char* how;
    std::function<void(inputController&)> place;
  };
  for (const Place& p : {Place{"swing back", [](inputController& c) { c.setCuePosition(); }},
                         Place{"aim", [](inputController& c) { c.adjustHints(); }},
                         Place{"pull back", [](inputController& c) { c.cueAniSelectShotPower(); }}}) {
    ballPtr respotted = ballAt(0, 300, 180);  // no update yet: its picture is 6.5 px low
    controller->setCueBallPear(respotted);
    p.place(*controller);
    const b2Vec2 centre = respotted->centrePx();
    EXPECT_NEAR(theCue->y + theCue->origin.y, centre.y, 1e-4) << p.how;
    EXPECT_NEAR(theCue->x + theCue->origin.x, centre.x, 1e-4) << p.how;
    if (std::string(p.how) != "pull back") {
      EXPECT_NEAR(line->y, centre.y, 1e-4) << p.how;
    }
  }
}

TEST_F(AimTest, AimingLineLengthRule) {
  makeController();
  struct Case {
    double hint, drawn;
  } cases[] = {{100, 61}, {40, 1}, {39 + 0.5, 1}, {640, 601}, {679, 640}, {680, 1}};
  for (const Case& c : cases) {
    line->_setWidth(c.hint);
    line->draw(game->renderer());
    EXPECT_EQ(line->drawnLength(), c.drawn) << c.hint;
  }
  // A fresh line is a 2 x 2 square.
  cueHintLine fresh;
  EXPECT_EQ(fresh.drawnLength(), 2);
  EXPECT_EQ(fresh.width, 2);
}

TEST_F(AimTest, CueHintOffHidesTheAidsWhatever) {
  keys::cuehint.set(false);
  makeController();
  line->setVisible(true);
  ghost->setVisible(true);
  EXPECT_FALSE(line->visible);
  EXPECT_FALSE(ghost->visible);
}

TEST_F(AimTest, SwingBackTurnsTheLongWayAndReopensAiming) {
  makeController(300, 200);
  theCue->angle = 170;
  theCue->alpha = 0;
  board.phase.strike();
  controller->forceSelected = controller->targetSelected = true;
  game->mouse().moveTo(300 - 100, 200 - 17.6);  // about -170 degrees
  controller->setCuePosition();
  const double target = controller->_zTweenAngle;
  EXPECT_NEAR(target, -170, 0.1);
  tweens(0.25);
  // Halfway in time, three quarters of the way from 170 to -170 through 0:
  // the angle tweens as a plain number, the long way round.
  EXPECT_NEAR(theCue->angle, 170 - 0.75 * (170 - target), 2);
  EXPECT_TRUE(board.boardState);
  tweens(0.3);
  EXPECT_NEAR(theCue->angle, target, 1e-6);
  EXPECT_NEAR(theCue->alpha, 1, 1e-9);
  EXPECT_FALSE(board.boardState);
  EXPECT_FALSE(controller->targetSelected);
  EXPECT_FALSE(controller->forceSelected);
}

TEST_F(AimTest, PowerLineLooks) {
  struct Case {
    double d;
    core::ARGB color;
    double r1, r2;
  } cases[] = {{4.99, powerHintLine::kWeak, 10 - 4.99 / 20, 10 + 4.99 / 20},
               {5, powerHintLine::kGood, 9.75, 10.25},
               {100, powerHintLine::kGood, 5, 15},
               {100.01, powerHintLine::kFull, 5, 15},
               {150, powerHintLine::kFull, 5, 15}};
  for (const Case& c : cases) {
    const auto look = powerHintLine::lookFor(c.d);
    EXPECT_EQ(look.color, c.color) << c.d;
    EXPECT_NEAR(look.startRadius, c.r1, 1e-9);
    EXPECT_NEAR(look.endRadius, c.r2, 1e-9);
  }
}

}  // namespace
}  // namespace tabletest

// The contract over the shell's own table layer and mute sign types; missing
// pieces are simply absent.
#include "shell/Keys.h"
#include "shell/ShaderFXGroup.h"
#include "shell/signMute.h"

namespace tabletest {
namespace {

struct shellTypedBoard {
  static constexpr Edition edition = Edition::Device;
  shotPhase phase;
  double _shotTaken = 0;
  powerHintLinePtr _powerHintLine;
  std::shared_ptr<testTimeBar> _timeBar;
  std::shared_ptr<testScore> _boardScore;
  std::shared_ptr<ShaderFXGroup> gameScreen;
  fw::ButtonPtr _quitGameBtn, _restartGameBtn, _shootBtn;
  std::shared_ptr<signMute> _muteSign;
  cueInputForcePtr _cueInputForce;
};

TEST(GameLogicContract, WorksOverTheShellsTypesAndEmptyMembers) {
  shellTypedBoard board;
  auto logic = makeGameLogic(board);
  logic->clearZoomFocus();
  logic->pauseTimeBar();
  logic->setScoreTimeBonus(2);
  EXPECT_EQ(logic->timeBarBonus(), 0);
  EXPECT_FALSE(logic->onHudButton(10, 10));
  EXPECT_EQ(logic->shootButton(), nullptr);
  logic->addShotTaken();
  EXPECT_EQ(board._shotTaken, 1);
  logic->phase().strike();
  EXPECT_TRUE(board.phase.rolling());
}

struct webOnlyBoard {
  static constexpr Edition edition = Edition::Web;
  shotPhase phase;
  int _shotTaken = 0;
  powerHintLinePtr _powerHintLine;
  struct bar {
    double _timeBonus = 3;
    bool paused = false;
    void pause(bool) { paused = true; }  // the web bar takes a flag it does not use
  };
  std::shared_ptr<bar> _timeBar = std::make_shared<bar>();
  std::shared_ptr<testScore> _boardScore = std::make_shared<testScore>();
};

TEST(GameLogicContract, AWebBoardWithoutDeviceMembersAndAFlaggedPause) {
  webOnlyBoard board;
  auto logic = makeGameLogic(board);
  logic->pauseTimeBar();
  EXPECT_TRUE(board._timeBar->paused);
  logic->setScoreTimeBonus(logic->timeBarBonus());
  EXPECT_EQ(board._boardScore->_timeBonus, 3);
  EXPECT_EQ(logic->gauge(), nullptr);
  EXPECT_FALSE(logic->onHudButton(0, 0));
}

// A device board must offer every member the device shot input uses: one that
// lacks one, or misspells it, is refused when it hands itself over (the same
// concept makeGameLogic checks).
struct deviceBoardWithoutShootButton {
  shotPhase phase;
  int _shotTaken = 0;
  powerHintLinePtr _powerHintLine;
  std::shared_ptr<testTimeBar> _timeBar;
  std::shared_ptr<testScore> _boardScore;
  fw::ButtonPtr _quitGameBtn, _restartGameBtn, _shootButton;  // not `_shootBtn`
  std::shared_ptr<signMute> _muteSign;
  cueInputForcePtr _cueInputForce;
};
struct boardWithoutTimeBar {
  shotPhase phase;
  int _shotTaken = 0;
  powerHintLinePtr _powerHintLine;
  std::shared_ptr<testScore> _boardScore;
};
static_assert(deviceShotBoard<shellTypedBoard>);
static_assert(shotBoard<webOnlyBoard> && !deviceShotBoard<webOnlyBoard>);
static_assert(!deviceShotBoard<deviceBoardWithoutShootButton>);
static_assert(!shotBoard<boardWithoutTimeBar>);

}  // namespace
}  // namespace tabletest

namespace tabletest {
namespace {

using AidsTest = TableTest;

TEST_F(AidsTest, GhostBallHoldsItsFrameInAPauseAndRollsFromTheStartAfter) {
  cueHintBall ghost(game->assets());
  fw::Frame f = frame(1.0 / 30);
  ghost.update(f);
  ghost.update(f);
  const int held = ghost.frame();
  ASSERT_NE(held, 0);
  Dictionary::Hold paused = keys::gamePaused.hold();
  ghost.update(f);
  ghost.update(f);
  EXPECT_EQ(ghost.frame(), held);
  EXPECT_FALSE(ghost.playing);
  paused.release();
  fw::Frame still = frame(0);
  ghost.update(still);
  EXPECT_EQ(ghost.frame(), 0);
  EXPECT_TRUE(ghost.playing);
}

TEST_F(AidsTest, ShadowCopiesTheCueAndThickensDownTheCanvas) {
  auto c = std::make_shared<cue>(game->assets());
  cueShadow s(game->assets(), c);
  EXPECT_EQ(s.alpha, 0.5);
  EXPECT_EQ(s.blend, gfx::Blend::Multiply);
  EXPECT_EQ(c->origin, (core::Vec2{425, 6.5}));
  EXPECT_EQ(s.origin, (core::Vec2{425, 6.5}));
  c->x = 50;
  c->y = 293;
  c->angle = 30;
  c->alpha = 0.25;
  s.copyFrom(*c);
  EXPECT_EQ(s.x, 51);
  EXPECT_EQ(s.y, 300);
  EXPECT_EQ(s.angle, 30);
  EXPECT_EQ(s.alpha, 0.25);
  EXPECT_DOUBLE_EQ(s.scale.y, 4);
  EXPECT_DOUBLE_EQ(s.scale.x, 1);
}

TEST_F(AidsTest, CuePictureFollowsTheTable) {
  EXPECT_EQ(cue(game->assets()).texture(), game->assets().texture("cue.png"));
  keys::boardMode.set(1);
  EXPECT_EQ(cue(game->assets()).texture(), game->assets().texture("cue2.png"));
}

TEST_F(AidsTest, PowerLineShowsAndHidesTheFrameworkPointerOnTheWebOnly) {
  powerHintLine line(game->mouse());
  line.setVisible(true);
  EXPECT_FALSE(game->mouse().shown());
  line.setVisible(false);
  EXPECT_TRUE(game->mouse().shown());
  keys::onDevice.set(true);
  game->mouse().hide();
  line.setVisible(false);
  EXPECT_FALSE(game->mouse().shown());
}

}  // namespace
}  // namespace tabletest
