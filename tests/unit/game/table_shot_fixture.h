#pragma once
// A bare board for the shot input: the contract's members and nothing on the
// table but what a test puts there, so ray distances are known exactly.
#include "shell/Keys.h"
#include "table_fixture.h"

namespace tabletest {

struct aimBoard {
  shotPhase phase;
  const shotPhase::flag boardState{phase, &shotPhase::rolling};
  int _shotTaken = 0;
  powerHintLinePtr _powerHintLine;
  std::shared_ptr<testTimeBar> _timeBar = std::make_shared<testTimeBar>();
  std::shared_ptr<testScore> _boardScore = std::make_shared<testScore>();
  std::shared_ptr<testScreen> gameScreen = std::make_shared<testScreen>();
  fw::ButtonPtr _quitGameBtn, _restartGameBtn, _shootBtn;
  std::shared_ptr<testMuteSign> _muteSign;
  cueInputForcePtr _cueInputForce;
};

class ShotTest : public TableTest {
 public:
  explicit ShotTest(Edition e = Edition::Web) : TableTest(e) {}

  void SetUp() override {
    TableTest::SetUp();
    board._powerHintLine = std::make_shared<powerHintLine>(game->mouse());
    if (edition_ == Edition::Device) {
      auto button = [](double x, double y, double size) {
        auto s = std::make_shared<fw::Sprite>();
        s->makeGraphic(int(size), int(size), 0xFF000000);
        return std::make_shared<fw::Button>(x, y, s);
      };
      board._quitGameBtn = button(600, 4, 36);
      board._restartGameBtn = button(560, 4, 36);
      board._muteSign = std::make_shared<testMuteSign>();
      board._muteSign->_button = button(520, 4, 36);
      board._shootBtn = button(546, 280, 88);
      board._shootBtn->visible = board._shootBtn->active = false;
      keys::shotPowerTimer.set(1.2);
      board._cueInputForce = std::make_shared<cueInputForce>(game->tweens(), 186, 200, 320, 20, 0.5);
      board._cueInputForce->zreset();
    }
  }

  // The cue ball centred on (cx, cy), after one update so its picture follows it.
  void makeController(double cx = 100, double cy = 200) {
    cueBall = ballAt(0, cx, cy);
    updateAll();
    theCue = std::make_shared<cue>(game->assets());
    line = std::make_shared<cueHintLine>(cueBall, 640);
    ghost = std::make_shared<cueHintBall>(game->assets());
    // The fixture's board serves both editions: the edition is named at the hand-over.
    auto logic =
        edition_ == Edition::Device ? makeGameLogic<Edition::Device>(board) : makeGameLogic<Edition::Web>(board);
    controller = std::make_shared<inputController>(*context, cueBall, theCue, line, ghost, std::move(logic));
  }

  // A static two-sided wall between two pixel points.
  void wall(double x1, double y1, double x2, double y2) {
    boardEdge::create(*world, b2Vec2(float(x1 / 30), float(y1 / 30)), b2Vec2(float(x2 / 30), float(y2 / 30)));
  }

  // One frame of the web input: the pointer at (x, y), the button as given.
  void webFrame(double x, double y, bool press = false, bool release = false, bool escape = false) {
    fw::Mouse& mouse = game->mouse();
    fw::Keys& keys = game->keys();
    mouse.beginFrame();
    keys.beginFrame();
    mouse.moveTo(x, y);
    if (press) mouse.press();
    if (release) mouse.release();
    if (escape) {
      keys.press("ESCAPE");
      keys.release("ESCAPE");
    }
    game->tweens().step(1.0 / 60);  // tweens step before the state updates
    fw::Frame f = frame();
    controller->update(f);
  }

  double ghostAhead() const { return ghost->x + 13 - cueBall->centrePx().x; }
  int soundCount(const std::string& name) const {
    return int(std::count_if(soundLog->framework.begin(), soundLog->framework.end(),
                             [&](const testsupport::SoundLog::Sound& s) { return s.name == name; }));
  }

  aimBoard board;
  ballPtr cueBall;
  cuePtr theCue;
  cueHintLinePtr line;
  cueHintBallPtr ghost;
  inputControllerPtr controller;
};

}  // namespace tabletest
