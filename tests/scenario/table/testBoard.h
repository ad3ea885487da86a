/*
 * Lays out a playable table in the constructor and then follows each shot from update(). While a
 * shot rolls, pocketings arrive as events, and handlePocketed() takes the ball off the shared list
 * and the layers and records it. Once the balls sleep and no tween runs, evaluate() closes the
 * shot, replaces a dead cue ball and, on the device, opens the input again. dump() turns the
 * records and the live balls into JSON for the scenarios. The device-only controls stay null on
 * the web, so code that uses them has to stay behind device_.
 */
#pragma once
// A small board of the tests' own: it lays the table of the game layout,
// fulfils the shot input's contract with minimal stand-ins for the time bar,
// the score panel, the table layer and the mute sign, and runs the shot cycle
// (strike, rest, evaluation, re-spot, swing back) without any rules.
#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "fw/Button.h"
#include "fw/Game.h"
#include "fw/Group.h"
#include "fw/Sprite.h"
#include "fw/TileBlock.h"
#include "game/TableLayout.h"
#include "shell/DispatcherObject.h"
#include "shell/EventNames.h"
#include "shell/GameHost.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "table/ball.h"
#include "table/boardEdge.h"
#include "table/cue.h"
#include "table/cueHintBall.h"
#include "table/cueHintLine.h"
#include "table/cueInputForce.h"
#include "table/customContactListener.h"
#include "table/gameContext.h"
#include "table/gameLogic.h"
#include "table/inputController.h"
#include "table/pocket.h"
#include "table/powerHintLine.h"
#include "table/tableKeys.h"
#include "tween/Manager.h"

namespace tabletest {

// Nothing counts down here: the bonus keeps its value unless a caller writes it, and pause() only
// counts its calls.
struct testTimeBar {
  double _timeBonus = 3;
  int pauses = 0;
  void pause() { ++pauses; }
};

struct testScore {
  double _timeBonus = 0;
};

struct testScreen : fw::Group {
  int zoomClears = 0;
  void clearZoomFocus() { ++zoomClears; }
};

struct testMuteSign {
  fw::ButtonPtr _button;
};

struct pocketing {
  int ballId, pocketId;
  double gap;  // ball centre to pocket point when reported, pixels
};

class testBoard : public fw::Group {
 public:
  // The host, where there is one, places the device board on the screen.
  explicit testBoard(gameContextPtr tableContext, GameHost* host = nullptr, bool rack = true)
      : context(std::move(tableContext)), game_(context->game), device_(table::onDevice()) {
    const double r = table::radius();
    // Pixels per metre: positions are divided by it on the way into the physics world and
    // multiplied by it on the way out. It replaces the member's initial 30.
    scale_ = table::physScale();
    context->publishTable();
    if (device_) keys::shotPowerTimer.set(1.2);
    if (device_ && host) host->scaleAndCentre();
    boardListener_.addDispatcher(*listener.dispatcher, events::handlePocketed,
                                 [this](const DispatchedEvent& e) { handlePocketed(e); });
    boardListener_.addDispatcher(*listener.dispatcher, events::eightBallPocketed,
                                 [this](const DispatchedEvent&) { ++blackPocketed; });
    boardListener_.addDispatcher(*listener.dispatcher, events::eightBallFirstTouch,
                                 [this](const DispatchedEvent&) { ++blackFirstTouches; });

    gameScreen = std::make_shared<testScreen>();
    add(gameScreen);
    add(gameOverlay);
    auto floor = std::make_shared<fw::TileBlock>(0, 0, 640, device_ ? 375 : 390);
    floor->loadTiles(game_.assets().texture("floor.jpg"), 50, 50);
    gameScreen->add(floor);
    for (const auto& layer : {tableBottom, tableTop, shadowLayer, mainObjLayer, shadeLayer}) gameScreen->add(layer);

    tableLayout::addPockets(*this);
    auto picture = std::make_shared<fw::Sprite>();
    picture->loadGraphic(game_.assets().texture(keys::boardMode.on() ? "board2.png" : "board.png"));
    tableTop->add(picture);
    tableLayout::addCushions(*this, scale_);
    // Without the rack the cue ball is the only one on the table. The rack goes in before
    // addCueBall(), so that the search for the cue spot is given the balls already lying there.
    if (rack) tableLayout::addRack(*this);
    keys::eightBallId.set(table::kEightBallId);
    // The sensor and cueStartPos have to be set before addCueBall() runs, since it dereferences
    // the first and starts its search from the second.
    cueballPosSensor = tableLayout::makeCueBallSensor(context->physics(), sensorTag_, scale_, r);
    cueStartPos.Set(float(tableLayout::kCueSpot.x / scale_), float(tableLayout::kCueSpot.y / scale_));
    _cueBall = addCueBall();

    _cue = std::make_shared<cue>(game_.assets());
    _cueShadow = std::make_shared<cueShadow>(game_.assets(), _cue);
    gameScreen->add(_cueShadow);
    gameScreen->add(_cue);
    _powerHintLine = std::make_shared<powerHintLine>(game_.mouse());
    gameOverlay->add(_powerHintLine);
    _powerHintLine->setVisible(false);
    _cueHintLine = std::make_shared<cueHintLine>(_cueBall, 640);
    _cueHintBall = std::make_shared<cueHintBall>(game_.assets());
    gameOverlay->add(_cueHintLine);
    gameOverlay->add(_cueHintBall);

    if (device_) {
      _cueInputForce = std::make_shared<cueInputForce>(game_.tweens(), 186, 200, 320, 20, 0.5);
      _cueInputForce->zreset();
    }
    // One board for both editions: the edition is named at the hand-over.
    auto logic = device_ ? makeGameLogic<Edition::Device>(*this) : makeGameLogic<Edition::Web>(*this);
    // Made once the cue ball, the cue and the hints exist, because it is handed those pointers. A
    // cue ball made later has to be passed on with setCueBallPear(), as evaluate() does.
    _inputController =
        std::make_shared<inputController>(*context, _cueBall, _cue, _cueHintLine, _cueHintBall, std::move(logic));
    add(_inputController);
    if (device_) {
      _inputController->inputModeON = true;
      _quitGameBtn = button(600, 4, 36);
      _restartGameBtn = button(560, 4, 36);
      _muteSign = std::make_shared<testMuteSign>();
      _muteSign->_button = button(520, 4, 36);
      _shootBtn = button(546, 280, 88, "btn_shoot.png");
      _shootBtn->onClick = [this] { _shootBtnAction(); };
      // The button starts hidden and inactive, and evaluate() brings it back to that after each
      // shot.
      _shootBtn->visible = _shootBtn->active = false;
      for (const auto& b : {_quitGameBtn, _restartGameBtn, _muteSign->_button, _shootBtn}) gameOverlay->add(b);
      gameOverlay->add(_cueInputForce);
    }
    // update() judges no shot while a tween exists, so tweens begun during the set-up are dropped
    // here rather than left to delay the first evaluation.
    game_.tweens().killAll();
  }

  const gameContextPtr context;  // first: the lists below are the context's
  // The contract.
  shotPhase phase;
  // Built on phase and its rolling() test. update() takes it as the sign that a shot is in play.
  const shotPhase::flag boardState{phase, &shotPhase::rolling};
  int _shotTaken = 0;
  powerHintLinePtr _powerHintLine;
  std::shared_ptr<testTimeBar> _timeBar = std::make_shared<testTimeBar>();
  std::shared_ptr<testScore> _boardScore = std::make_shared<testScore>();
  std::shared_ptr<testScreen> gameScreen;
  // The buttons, the mute sign and the force bar are made on the device only.
  fw::ButtonPtr _quitGameBtn, _restartGameBtn, _shootBtn;
  std::shared_ptr<testMuteSign> _muteSign;
  cueInputForcePtr _cueInputForce;

  fw::GroupPtr gameOverlay = std::make_shared<fw::Group>();
  fw::GroupPtr tableBottom = std::make_shared<fw::Group>(), tableTop = std::make_shared<fw::Group>();
  fw::GroupPtr shadowLayer = std::make_shared<fw::Group>(), mainObjLayer = std::make_shared<fw::Group>();
  fw::GroupPtr shadeLayer = std::make_shared<fw::Group>();
  customContactListener& listener = context->listener;
  // The same list the context holds, not a copy: a ball erased or added here is gone or present
  // for whoever reads it through the context.
  std::shared_ptr<ballList> ballsOnBoard = context->balls;
  std::shared_ptr<pocketedItemList> pocketedItems = context->pocketed;
  std::vector<pocketPtr> pockets;
  ballPtr _cueBall;
  cuePtr _cue;
  cueShadowPtr _cueShadow;
  cueHintLinePtr _cueHintLine;
  cueHintBallPtr _cueHintBall;
  inputControllerPtr _inputController;
  b2Body* cueballPosSensor = nullptr;
  b2Vec2 cueStartPos;

  // What the tests look at.
  std::vector<pocketing> pocketings;
  // Holding the pointers keeps a ball readable after it has left the list and the layers, so that
  // dump() can still ask about its body.
  std::vector<ballPtr> pocketedBalls;
  // One entry for each evaluated shot, in order, copied before the contacts are purged.
  std::vector<std::vector<contactRecord>> judgedCueContacts;
  int shotsEvaluated = 0, blackPocketed = 0, blackFirstTouches = 0, lastSearchPasses = 0;

  void addPocket(int id, double x, double y, double angle = 0) {
    auto p = std::make_shared<pocket>(*context, id, x, y);
    p->angle = angle;
    tableBottom->add(p);
    pockets.push_back(p);
  }
  void addEdge(b2Vec2 from, b2Vec2 to) { boardEdge::create(context->physics(), from, to); }
  void addBall(int id, double x, double y) {
    // Id 0 is the cue ball, which addCueBall() places after its search. Making it here as well
    // would put two on the list.
    if (id == 0) return;
    auto b = std::make_shared<ball>(*context, id, x, y, table::radius(), mainObjLayer, shadeLayer, shadowLayer);
    mainObjLayer->add(b);
    ballsOnBoard->push_back(b);
  }
  ballPtr addCueBall() {
    const double r = table::radius();
    lastSearchPasses = tableLayout::searchCueSpot(*cueballPosSensor, cueStartPos, *ballsOnBoard, scale_, r);
    auto b = std::make_shared<ball>(*context, 0, cueStartPos.x * scale_ - r, cueStartPos.y * scale_ - r / 2, r,
                                    mainObjLayer, shadeLayer, shadowLayer);
    mainObjLayer->add(b);
    ballsOnBoard->push_back(b);
    // With the search over, the sensor is put at the world's origin, so it does not stay where the
    // new ball was placed.
    cueballPosSensor->SetTransform(b2Vec2(0, 0), 0);
    return b;
  }

  void handlePocketed(const DispatchedEvent& e) {
    auto record = e.source->getParam().object<pocketingRecord>();
    // An event that carries no pocketing record changes nothing.
    if (!record) return;
    const ballPtr& b = record->ballHandler;
    auto& list = *ballsOnBoard;
    // The record still holds the ball, so erasing the list's pointer cannot free it while the
    // lines below use it.
    list.erase(std::remove(list.begin(), list.end(), b), list.end());
    mainObjLayer->remove(b.get());
    mainObjLayer->remove(b->_tintHandler.get());
    shadeLayer->remove(b->_shadeHandler.get());
    shadowLayer->remove(b->_shadowHandler.get());
    const b2Vec2 c = record->seenAt;
    // Measured from the position stored with the report, not from where the ball is now, since its
    // body may already be gone.
    const double gap = std::hypot(c.x - record->pocketHandler->x, c.y - record->pocketHandler->y);
    pocketings.push_back({b->id, record->pocketHandler->id, gap});
    pocketedBalls.push_back(b);
    if (device_ && b->id != 0) {
      // Every object ball takes 0.05 off: from the constructor's 1.2, four of them lead to 1.0 if
      // nothing else sets the key. The cue ball costs nothing, and no lower limit is applied here.
      keys::shotPowerTimer.set(keys::shotPowerTimer.get() - 0.05);
    }
  }

  void _shootBtnAction() {
    // The flag lets one press through per shot: it is cleared before shot() is called, and a
    // further press returns here until evaluate() sets it again.
    if (!_inputController->inputModeON) return;
    _inputController->inputModeON = false;
    _inputController->shot();
    _shootBtn->visible = false;
    _cueInputForce->fadeOut(0.5);
  }

  // Rest means that Box2D has put the bodies to sleep, which comes a moment after they stop to the
  // eye. A ball without a body counts as resting, and so does an empty table.
  bool tableAtRest() const {
    for (const auto& b : *ballsOnBoard) {
      if (b->getPhysBody() && b->getPhysBody()->IsAwake()) return false;
    }
    return true;
  }

  void update(fw::Frame& frame) override {
    if (!table::gamePaused()) {
      // This runs before the group's own update, so the controller, a child of the board, already
      // sees the new cue ball and input mode in the same frame. During a pause no shot is judged,
      // though the children are still updated.
      if (boardState && tableAtRest() && !game_.tweens().exists()) evaluate();
      _cueShadow->copyFrom(*_cue);
    }
    fw::Group::update(frame);
  }

  void evaluate() {
    phase.judge();
    ++shotsEvaluated;
    // The contacts must be copied before the purge below, which readies the balls for the next
    // shot.
    judgedCueContacts.push_back(_cueBall->getContacts());
    for (const auto& b : *ballsOnBoard) b->purgeContacts();
    // The new ball has to be in place and known to the controller before setCuePosition(), or the
    // cue would be set by the ball that has gone.
    if (_cueBall->dead) {
      _cueBall = addCueBall();
      _inputController->setCueBallPear(_cueBall);
    }
    _inputController->setCuePosition();
    if (device_) {
      _inputController->inputModeON = true;
      // Both calls below get the same point in the scaled board's coordinates: a scale of 1.5
      // turns 320, 188 into 480, 282. The lower bound keeps the factor above zero.
      const double s = std::max(1e-9, keys::deviceScale.get());
      _inputController->adjustHints(320 * s, 188 * s);
      _inputController->setThrustVector(320 * s, 188 * s);
      _shootBtn->visible = _shootBtn->active = false;
      _cueInputForce->zreset();
    }
  }

  nlohmann::json dump() const {
    nlohmann::json balls = nlohmann::json::array();
    // Both flags start true and can only fall, so an empty table reports asleep and inside.
    bool asleep = true, inside = true;
    for (const auto& b : *ballsOnBoard) {
      const b2Vec2 c = b->centrePx();
      const bool awake = b->getPhysBody() && b->getPhysBody()->IsAwake();
      asleep = asleep && !awake;
      // The outline, not its bounding rectangle: a ball resting in a pocket's mouth is on the table.
      inside = inside && tableLayout::insideCushions(c.x, c.y);
      balls.push_back({{"id", b->id}, {"x", c.x}, {"y", c.y}, {"awake", awake}});
    }
    nlohmann::json pocketed = nlohmann::json::array();
    bool rightPockets = true, removedOnce = true;
    for (const auto& p : pocketings) {
      pocketed.push_back({{"ball", p.ballId}, {"pocket", p.pocketId}, {"gap", p.gap}});
      // One gap too wide turns the flag false for the whole run. A ball seen 9 pixels across and
      // 12 down from its pocket has a gap of 15 and passes; 12 and 16 give 20 and fail.
      rightPockets = rightPockets && p.gap <= 19.01;
    }
    // A ball passes with exactly one body removal and no body left, so a body removed twice or
    // never shows up here.
    for (const auto& b : pocketedBalls) removedOnce = removedOnce && b->bodyRemovals() == 1 && !b->getPhysBody();
    // ballCount includes the cue ball, and pocketedCount includes its drops. A shot that sinks one
    // object ball and the cue ball adds two to pocketedCount, but once the cue ball is back
    // ballCount is only one lower.
    return {{"balls", balls},
            {"ballCount", balls.size()},
            {"allAsleep", asleep},
            {"allInside", inside},
            {"pocketed", pocketed},
            {"pocketedCount", pocketings.size()},
            {"rightPockets", rightPockets},
            {"removedOnce", removedOnce},
            {"shots", _shotTaken},
            {"shotsEvaluated", shotsEvaluated},
            {"boardState", phase.rolling()},
            {"blackFirstTouches", blackFirstTouches},
            {"cueAngle", _cue->angle},
            {"cueAlpha", _cue->alpha}};
  }

 private:
  fw::ButtonPtr button(double x, double y, int size, const std::string& picture = "") {
    auto normal = std::make_shared<fw::Sprite>();
    if (!picture.empty()) {
      normal->loadGraphic(game_.assets().texture(picture), true, size, size);
    } else {
      // Without a picture the button gets a fully transparent square, so it has its size but draws
      // nothing.
      normal->makeGraphic(size, size, 0x00000000);
    }
    return std::make_shared<fw::Button>(x, y, normal);
  }

  fw::Game& game_;
  bool device_;
  double scale_ = 30;
  ListenerObject boardListener_;
  bodyTag sensorTag_{-500, "cuepossensor", this, "live"};
};

}  // namespace tabletest
