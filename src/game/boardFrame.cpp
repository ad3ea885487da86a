/*
 * Assembles one game's table, HUD and input and runs the shot cycle that all editions share,
 * leaving the rules to virtual hooks. The constructor makes the layers and helpers; the derived
 * board then calls the build steps, which use each other's results: layTable needs the picture
 * from buildTableScene, and makeCueAndInput needs the cue ball from layTable. From then on
 * update() waits for a rolling shot to come to rest, postPlayerHandCalculation() judges it, and
 * resumePlayerControl() hands the turn back unless the game has ended. ballsOnBoard, shared with
 * the context, ties this together: adding and pocketing balls change it, the rest test and the
 * turn clock read it.
 */
#include "game/boardFrame.h"

#include <algorithm>

#include "core/Log.h"
#include "fw/Game.h"
#include "fw/TileBlock.h"
#include "game/TableLayout.h"
#include "game/feedbackMessage.h"
#include "game/shotPowerTimer.h"
#include "game/standardBoards.h"
#include "rt/MovieClip.h"
#include "services/PlayerServices.h"
#include "shell/GameHost.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "shell/soundManager.h"
#include "shell/transitionEffect.h"
#include "store/SharedObject.h"
#include "table/Drennik.h"
#include "table/boardEdge.h"
#include "table/tableKeys.h"
#include "tween/Manager.h"
#include "ui/gameUIElements.h"

namespace {

std::shared_ptr<fw::Group> group() { return std::make_shared<fw::Group>(); }

fw::SpritePtr picture(fw::Assets& assets, const std::string& name, double x, double y) {
  auto s = std::make_shared<fw::Sprite>(x, y);
  s->loadGraphic(assets.texture(name));
  s->antialiasing = keys::antialiasing.get();
  return s;
}

}  // namespace

// Inside this body the name `context` means the parameter, which has already been moved from; use
// this->context or a member such as sounds() to reach the real one. The in-class initialisers of
// ballsOnBoard, pocketedItems and contact_listener read the member, so `context` must stay
// declared before them.
boardFrame::boardFrame(GameHost& host, gameContextPtr context, bool device)
    : context(std::move(context)),
      host_(host),
      game_(host.framework()),
      device_(device),
      sensorTag_(-500, bodyStatus::cueBallSensor, this, bodyStatus::live) {
  fw::Game& game = game_;
  so = game.store().getLocal(storeKeys::storeName);
  gameScreen = std::make_shared<ShaderFXGroup>(game.renderer(), game.tweens());
  tableBottom = group();
  tableTop = group();
  shadeLayer = group();
  shadowLayer = group();
  if (device_) {
    mainObjLayer = group();
  } else {
    mainObjLayer = std::make_shared<motionBlurGroup>(game.renderer(), game.canvasWidth(), game.canvasHeight());
  }
  gameOverlay = std::make_shared<ShaderFXGroup>(game.renderer(), game.tweens());
  _powerHintLine = std::make_shared<powerHintLine>(game.mouse());
  gameHudOverlay = std::make_shared<ShaderFXGroup>(game.renderer(), game.tweens());
  _achievementManager = std::make_shared<achievementManager>(game, &host_);
  _gameStats = std::make_shared<gameStats>();
  _cue = std::make_shared<cue>(game.assets());
  _cueShadow = std::make_shared<cueShadow>(game.assets(), _cue);
  _modalDialouge = std::make_shared<modalDialouge>(game, &host_);
  // These three stay null on the web, so code that uses them must test device_ first.
  if (device_) {
    _cueInputForce = std::make_shared<cueInputForce>(game.tweens(), 186, 200, 320, 20, 0.5);
    _muteSign = std::make_shared<signMute>(game);
    vibration = std::make_unique<zvibrate>();
  }
  // Not in the frame that ends the first shot: decoded while the player aims.
  if (auto manager = sounds()) soundManager::preloadTurnSounds(manager, game.mainQueue());
  // The callback holds a raw `this`, so it tests the weak token before touching the board. Once
  // the board is gone alive_ has expired and the section yields a null value.
  host_.addDumpSection("board", [this, alive = std::weak_ptr<const int>(alive_)] {
    return alive.expired() ? nlohmann::json() : dump();
  });
}

boardFrame::~boardFrame() {
  // The world may outlive the board for a moment (the dictionary holds it).
  context->physics().SetContactListener(nullptr);
}

// ---- construction steps ----

void boardFrame::subscribeScreenFitting() {
  fw::Game& game = game_;
  // The handles are members: the board's fitting ends with the board.
  auto fit = [this] { handleResize(); };
  resizeFit_ = game.onResize(fit);
  fullscreenFit_ = game.onFullscreenChange(fit);
  activateFit_ = game.onActivate(fit);
  // Fits once straight away instead of waiting for the first window event. On the web handleResize
  // returns at once, so these subscriptions have no effect there.
  handleResize();
}

void boardFrame::publishTable() {
  context->publishTable();
  // Starting value of the sweep; handlePocketed derives each later value from the one before it.
  if (device_) keys::shotPowerTimer.set(powerGauge::kStartSweep);
}

void boardFrame::makeScore() { _boardScore = std::make_shared<boardScore>(game_, *context); }

// Dereferences _boardScore and _timeBar, so makeScore must have run and the board must have made
// its time bar before this step. The lambdas call the virtual handlers when an event arrives, so a
// derived board's overrides are reached without subscribing again.
void boardFrame::subscribeEvents() {
  DispatcherObject& contacts = *contact_listener.dispatcher;
  _eventListner.addDispatcher(contacts, events::handlePocketed,
                              [this](const DispatchedEvent& e) { handlePocketed(e); });
  _eventListner.addDispatcher(contacts, events::eightBallPocketed,
                              [this](const DispatchedEvent& e) { handle8BallPocketed(e); });
  _eventListner.addDispatcher(contacts, events::eightBallFirstTouch,
                              [this](const DispatchedEvent& e) { handle8ballFirstTouch(e); });
  // Achievements raised by the dialog and by the score panel share one handler, so both pass the
  // same foul test.
  auto relay = [this](const DispatchedEvent& e) { handleAchievementAchieved(e); };
  _eventListner.addDispatcher(_modalDialouge->dispatcher, modalDialouge::kAchievementEvent, relay);
  _eventListner.addDispatcher(_boardScore->dispatcher, modalDialouge::kAchievementEvent, relay);
  _eventListner.addDispatcher(_timeBar->dispatcher, events::timeout,
                              [this](const DispatchedEvent& e) { handleTimeout(e); });
}

void boardFrame::buildTableScene(const std::string& tablePicture, const std::string& mask1, const std::string& mask2,
                                 fw::GroupPtr afterShadeLayer) {
  fw::Game& game = game_;
  auto floor = std::make_shared<fw::TileBlock>(0, 0, game.canvasWidth(), game.canvasHeight());
  floor->loadTiles(game.assets().texture("floor.jpg"), 50, 50);
  gameScreen->add(floor);
  for (const auto& layer : {tableBottom, tableTop, shadowLayer, mainObjLayer}) gameScreen->add(layer);
  mainObjLayer->add(picture(game_.assets(), mask1, 603, 96));
  mainObjLayer->add(picture(game_.assets(), mask2, 53, 336));
  gameScreen->add(shadeLayer);
  if (afterShadeLayer) gameScreen->add(afterShadeLayer);
  add(gameScreen);
  // Only made here, not shown: layTable adds it to tableTop, so this step has to come first.
  tableTopPicture = picture(game_.assets(), tablePicture, 0, 0);
}

void boardFrame::addLightOverlays() {
  if (device_ || !keys::effects.get()) return;
  auto subtract = picture(game_.assets(), "shadeEffect.jpg", 0, 0);
  subtract->blend = gfx::Blend::Subtract;
  subtract->alpha = 0.3;
  auto lighten = picture(game_.assets(), "shadeEffect2.jpg", 0, 0);
  lighten->blend = gfx::Blend::Add;
  lighten->alpha = 0.3;
  add(subtract);
  add(lighten);
}

// bonusLabel and feedbackMsg are optional, but a board that has them must set them before this
// call, or they never join the HUD. The time bar and the score panel are required.
void boardFrame::buildHud(double barX, double barY) {
  gameHudOverlay->add(_timeBar);
  _timeBar->reverse = true;
  _timeBar->x = barX;
  _timeBar->y = barY;
  if (bonusLabel) {
    bonusLabel->visible = false;
    gameHudOverlay->add(bonusLabel);
  }
  add(gameHudOverlay);
  gameHudOverlay->add(_boardScore);
  gameOverlay->add(_achievementManager);
  gameOverlay->add(_powerHintLine);
  _powerHintLine->setVisible(false);
  add(gameOverlay);
  if (feedbackMsg) gameHudOverlay->add(feedbackMsg);
}

// Runs inside the board's constructor, where a virtual call reaches only overrides of the class
// being constructed or its bases. layFirstBalls must therefore be overridden in the class whose
// constructor calls this, not in one derived from it.
void boardFrame::layTable(bool rack) {
  const double scale = table::physScale();
  tableLayout::addPockets(*this);
  tableTop->add(tableTopPicture);
  tableLayout::addCushions(*this, scale);
  if (rack) {
    tableLayout::addRack(*this);
  } else {
    layFirstBalls();
  }
  keys::eightBallId.set(table::kEightBallId);
  cueballPosSensor = tableLayout::makeCueBallSensor(context->physics(), sensorTag_, scale, table::radius());
  // Pixels to metres: at a scale of 30, (120, 210) would become (4, 7). addCueBall comes after
  // this, the sensor and the other balls, because its search uses all three.
  cueStartPos.Set(float(tableLayout::kCueSpot.x / scale), float(tableLayout::kCueSpot.y / scale));
  _cueBall = addCueBall();
}

// The hint line and the controller are built around _cueBall, so the table must be laid first.
// logicFor is called exactly once, and the controller takes over the logic it returns.
void boardFrame::makeCueAndInput(const fw::GroupPtr& cueParent, const LogicMaker& logicFor) {
  cueParent->add(_cueShadow);
  cueParent->add(_cue);
  _cueHintLine = std::make_shared<cueHintLine>(_cueBall, 640);
  gameOverlay->add(_cueHintLine);
  _cueHintBall = std::make_shared<cueHintBall>(game_.assets());
  gameOverlay->add(_cueHintBall);
  _inputController =
      std::make_shared<inputController>(*context, _cueBall, _cue, _cueHintLine, _cueHintBall, logicFor());
  add(_inputController);
  if (device_) _inputController->inputModeON = true;
}

void boardFrame::addQuitAndRestart(core::Vec2 quitAt, core::Vec2 restartAt) {
  _quitGameBtn =
      gameUIElements::createQuitGameButton(game_.assets(), life_.guard([this] { showQuitGameConfirmDialouge(); }));
  _quitGameBtn->x = quitAt.x;
  _quitGameBtn->y = quitAt.y;
  _restartGameBtn =
      gameUIElements::createRestartGameButton(game_.assets(), life_.guard([this] { showResetGameConfirmDialouge(); }));
  _restartGameBtn->x = restartAt.x;
  _restartGameBtn->y = restartAt.y;
  gameHudOverlay->add(_quitGameBtn);
  gameHudOverlay->add(_restartGameBtn);
}

void boardFrame::makeWebButtons() {
  gameOverlay->add(_modalDialouge);
  addQuitAndRestart({103, 12}, {25, 12});
}

void boardFrame::makeDeviceButtons(bool resetGaugeHere) {
  addQuitAndRestart({604, 4}, {565, 4});
  // With resetGaugeHere false the board has to reset the gauge itself if it needs that before the
  // first hand-back, which resets it in any case.
  if (resetGaugeHere) _cueInputForce->zreset();
  _shootBtn = gameUIElements::createShootButton(game_.assets(), life_.guard([this] { _shootBtnAction(); }));
  _shootBtn->x = 100;
  _shootBtn->y = 165;
  _shootBtn->active = _shootBtn->visible = false;
  gameOverlay->add(_shootBtn);
  gameOverlay->add(_cueInputForce);
  gameOverlay->add(_modalDialouge);
  _muteSign->x = 524;
  _muteSign->y = 4;
  gameHudOverlay->add(_muteSign);
}

// Stops every tween of the game's manager, not just those started by this board.
void boardFrame::killAllTweens() { game_.tweens().killAll(); }

std::string boardFrame::tablePictureFor(bool secondTable) const { return secondTable ? "board2.png" : "board.png"; }

// ---- the table ----

void boardFrame::addPocket(int id, double x, double y, double angle) {
  auto p = std::make_shared<pocket>(*context, id, x, y);
  p->angle = angle;
  tableBottom->add(p);
}

void boardFrame::addEdge(b2Vec2 from, b2Vec2 to) { boardEdge::create(context->physics(), from, to); }

// x and y are not the centre, which lands at (x + r, y + r/2). The ball goes into both the display
// layer and ballsOnBoard; handlePocketed undoes both. Id 0 is refused, since addCueBall alone
// makes that ball.
void boardFrame::addBall(int id, double x, double y) {
  if (id == 0) {
    if (device_) core::trace("Error: ID 0 is reserved for cue ball.");
    return;
  }
  auto b = std::make_shared<ball>(*context, id, x, y, table::radius(), mainObjLayer, shadeLayer, shadowLayer);
  mainObjLayer->add(b);
  ballsOnBoard->push_back(b);
}

ballPtr boardFrame::addCueBall() {
  const double r = table::radius(), scale = table::physScale();
  // The search writes its result back into cueStartPos, so the next search starts from the last
  // place found unless the board sets the spot again.
  lastSearchPasses_ = tableLayout::searchCueSpot(*cueballPosSensor, cueStartPos, *ballsOnBoard, scale, r);
  // Turns the centre back into the position a ball expects. With r = 12 and a centre of (120, 210)
  // it passes (108, 204), and the ball's own offsets of r and r/2 bring the centre back to (120,
  // 210).
  auto b = std::make_shared<ball>(*context, 0, cueStartPos.x * scale - r, cueStartPos.y * scale - r / 2, r,
                                  mainObjLayer, shadeLayer, shadowLayer);
  mainObjLayer->add(b);
  ballsOnBoard->push_back(b);
  // The search leaves the sensor on the spot it found, which is where the new ball now lies, so it
  // is parked at the origin again.
  cueballPosSensor->SetTransform(b2Vec2(0, 0), 0);
  return b;
}

// ---- per frame ----

bool boardFrame::allBallsAsleep() {
  // A ball without a body counts as asleep; otherwise it would hold up the end of the shot for
  // good. An empty list gives 0 == 0, so a cleared table also counts as at rest.
  _checkState = 0;
  for (const auto& b : *ballsOnBoard) {
    const b2Body* body = b->getPhysBody();
    if (!body || !body->IsAwake()) ++_checkState;
  }
  return _checkState == int(ballsOnBoard->size());
}

void boardFrame::update(fw::Frame& frame) {
  // While paused the children still update, but no shot is judged.
  if (table::gamePaused()) {
    fw::Group::update(frame);
    return;
  }
  beforeEndOfShotTest();
  // Any tween in the game's manager delays the judgement, whatever it moves, so a tween that
  // repeats without end would keep the turn from ever coming back.
  if (phase.rolling() && allBallsAsleep() && !game_.tweens().exists()) postPlayerHandCalculation();
  _cueShadow->copyFrom(*_cue);
  fw::Group::update(frame);
}

// ---- the shot cycle ----

bool boardFrame::countShotAndCheckEmpty() {
  // An override that returns true stops the evaluation right after phase.judge(): no scoring, no
  // hand-back and no phase.end() follow from here, so the override must take the game on itself.
  _gameStats->addToTotalShots();
  return false;
}

void boardFrame::postPlayerHandCalculation() {
  phase.judge();
  if (countShotAndCheckEmpty()) return;
  judgeShot();
  // Purged after judgeShot, so the rules can still read this shot's contacts, and before the
  // hand-back, so they don't count towards the next shot.
  for (const auto& b : *ballsOnBoard) b->purgeContacts();
  _boardScore->updateTotalScore(life_.guard([this] { checkFinalResult(); }));
  // gameEnd is read from the phase, so it is already true if a rule called phase.end().
  // gameFoulEnd is a plain flag that doesn't move the phase, so the else branch ends the game for
  // it.
  if (!gameFoulEnd && !gameEnd) {
    resumePlayerControl();
  } else {
    phase.end();
  }
}

void boardFrame::handlePocketed(const DispatchedEvent& event) {
  auto record = event.source->getParam().object<pocketingRecord>();
  if (!record || !record->ballHandler) return;
  // A copy, not a reference: it keeps the ball alive while the list and the layers drop theirs, as
  // its shade, shadow and tint are still needed below.
  const ballPtr b = record->ballHandler;
  auto& list = *ballsOnBoard;
  if (auto it = std::find(list.begin(), list.end(), b); it != list.end()) list.erase(it);
  mainObjLayer->remove(b.get());
  shadeLayer->remove(b->_shadeHandler.get());
  shadowLayer->remove(b->_shadowHandler.get());
  mainObjLayer->remove(b->_tintHandler.get());
  // Only object balls change the gauge's sweep; a pocketed cue ball leaves it as it was.
  if (device_ && b->id != 0) {
    keys::shotPowerTimer.set(powerGauge::sweepAfterDrop(keys::shotPowerTimer.get()));
  }
}

void boardFrame::startTurnClock() {
  _timeBar->setVisible(true);
  if (bonusLabel) bonusLabel->visible = true;
  // Allows 1000 per ball on the table, cue ball included. A full rack gives 16 balls and 16000;
  // with four object balls left it is 5000. The hand-back calls this after the respot, so a
  // replaced cue ball is counted.
  _timeBar->setTime(1000.0 * double(ballsOnBoard->size()));
  _timeBar->run();
}

void boardFrame::reAim() {
  // The aim point is given in unscaled pixels and multiplied up: at a device scale of 2 it is
  // (640, 376). Hints and thrust get the same point, so the shot goes where the aids show.
  const double s = keys::deviceScale.get();
  _inputController->adjustHints(320 * s, 188 * s);
  _inputController->setThrustVector(320 * s, 188 * s);
}

// The order is part of the contract with the hooks: beforeRespot runs while a pocketed cue ball is
// still the dead one, afterRespot once _cueBall is the ball in play, and comboBookkeeping while
// foulMove and shotPocketed still describe the finished shot.
void boardFrame::resumePlayerControl() {
  phase.handBack();
  beforeRespot();
  if (_cueBall->dead) {
    _cueBall = addCueBall();
    // The controller was built with the old ball and has to be given the new one before the cue is
    // placed.
    _inputController->setCueBallPear(_cueBall);
  }
  afterRespot();
  // The device aims at the board's point before the cue swings back, so the
  // cue comes back to the aim its aids show.
  if (device_) reAim();
  _inputController->setCuePosition();
  comboBookkeeping();
  if (device_) _inputController->inputModeON = true;
  // The flags are cleared at one of two points. By default startTurnClock and afterHandBack
  // already see them false; a board whose clearShotFlagsLast() is true gets the shot's flags in
  // both, and they are cleared at the very end.
  if (!clearShotFlagsLast()) foulMove = shotPocketed = false;
  startTurnClock();
  if (keys::hints.get()) {
    if (auto s = sounds()) s->playTransationEnd();
  }
  if (device_) {
    _shootBtn->active = _shootBtn->visible = false;
    _cueInputForce->zreset();
  }
  afterHandBack();
  if (clearShotFlagsLast()) foulMove = shotPocketed = false;
}

void boardFrame::_shootBtnAction() {
  // Input goes off before the shot is made, so a second press returns here. The shotUnderway test
  // also covers touches being on while a shot is still under way.
  if (!_inputController->inputModeON || _inputController->shotUnderway()) return;
  vibration->vibrate_short();
  _inputController->inputModeON = false;
  _inputController->shot();
  _shootBtn->visible = false;
  _cueInputForce->fadeOut(0.5);
  afterShootPressed();
}

void boardFrame::handleAchievementAchieved(const DispatchedEvent& event) {
  // The flags are read when the event arrives, so a rule must set foulMove before it raises an
  // achievement for that to be dropped. Dropped ones are not kept for later.
  if (foulMove || gameFoulEnd) return;
  _achievementManager->setAchieved(event.source->getParam().integer());
}

// ---- leaving ----

void boardFrame::showQuitGameConfirmDialouge() {
  showConfirmation([this] { quitToMainMenu(); }, "Are you sure you want to Quit?", "Quit Game");
}

void boardFrame::showResetGameConfirmDialouge() {
  showConfirmation([this] { resetGame(); }, "Are you sure you want to restart?", "Restart Game");
}

// Quit and restart ask the same way: HUD away, buttons and touches off until
// the answer.
void boardFrame::showConfirmation(std::function<void()> onYes, const std::string& label, const std::string& title) {
  if (!device_) {
    if (auto mouse = context->pointer()) mouse->gotoAndStop(1);
  }
  // A refused request changes no board state, though on the web the pointer has already been set
  // by then.
  if (table::gamePaused() || _inputController->boardMenuLock) return;
  _quitGameBtn->active = _restartGameBtn->active = false;
  // Must be read before the next line turns touches off; the other way round it would always be
  // false on the device, and cancelling would never give them back. On the web it is always true.
  inputOnAtConfirmation_ = !device_ || _inputController->inputModeON;
  if (device_) _inputController->inputModeON = false;
  beforeConfirmation();
  gameHudOverlay->visible = false;
  _modalDialouge->showYesNoDialouge(life_.guard(std::move(onYes)), life_.guard([this] { cancelDialouge(); }), label,
                                    title);
}

// Undoes showConfirmation for the No answer; Yes needs no undoing, because both answers switch to
// a new state. The buttons, the HUD and the dialog are restored even when a shot is under way;
// only touches and afterCancel are held back.
void boardFrame::cancelDialouge() {
  _quitGameBtn->active = _restartGameBtn->active = true;
  // Touches come back only if they were the player's when asked, and never
  // while a shot strikes or rolls: the hand-back gives them back then.
  if (inputOnAtConfirmation_ && !_inputController->shotUnderway()) {
    if (device_) _inputController->inputModeON = true;
    afterCancel();
  }
  gameHudOverlay->visible = true;
  _modalDialouge->hideDialouge();
}

void boardFrame::quitToMainMenu() {
  rt::BitmapDataPtr snapshot;
  if (!device_) {
    if (host_.playerServices) host_.playerServices->reportPlayEnd();
    // Taken before the switch, while this game is still on screen. The device passes a null
    // snapshot.
    snapshot = transitionEffect::snapshotOfScreen(game_);
  }
  game_.switchState(host_.newMenuState(snapshot));
}

void boardFrame::resetGame() {
  rt::BitmapDataPtr snapshot;
  if (!device_) snapshot = transitionEffect::snapshotOfScreen(game_);
  // A restart builds a whole new play state instead of resetting fields, so new board members need
  // no reset code here. Unlike quitting, it does not report the end of play.
  game_.switchState(std::make_unique<Drennik>(host_, snapshot, standardBoards(host_)));
}

// ---- device fitting ----

void boardFrame::handleResize() {
  if (!device_) return;
  thisScreenScale = keys::deviceScale.get();
  host_.scaleAndCentre();
}

// ---- headless dumps ----

nlohmann::json boardFrame::dump() const {
  // Reads the score, time bar, dialog and statistics without null tests, so it is valid only once
  // the board's construction steps have run. Ball positions are centres in pixels, and the cue
  // ball is listed with id 0.
  nlohmann::json balls = nlohmann::json::array();
  for (const auto& b : *ballsOnBoard) {
    const b2Vec2 c = b->centrePx();
    balls.push_back({{"id", b->id}, {"x", c.x}, {"y", c.y}});
  }
  return {
      {"ballCount", ballsOnBoard->size()},
      {"balls", balls},
      {"boardState", phase.rolling()},
      {"shots", _shotTaken},
      {"foulMove", foulMove},
      {"gameEnd", phase.over()},
      {"gameFoulEnd", gameFoulEnd},
      {"comboShot", _comboShot},
      {"bonusScoreCounter", _bonusScoreCounter},
      {"hudVisible", gameHudOverlay->visible},
      {"score",
       {{"total", _boardScore->getTotalScore()},
        {"combo", _boardScore->_comboBonus},
        {"timeBonus", _boardScore->_timeBonus},
        {"visible", _boardScore->visible}}},
      {"timeBar", {{"timeBonus", _timeBar->_timeBonus}, {"running", _timeBar->_running}, {"time", _timeBar->_time}}},
      {"stats",
       {{"finalScore", _gameStats->getFinalScore()},
        {"totalShots", _gameStats->getTotalShots()},
        {"foulShots", _gameStats->getTotalFoulshot()},
        {"newBest", _gameStats->getHighScore()}}},
      {"achievements", _achievementManager->records()},
      {"resultLines", _modalDialouge->resultLines().size()}};
}
