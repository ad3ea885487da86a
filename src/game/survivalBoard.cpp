/*
 * Runs a Survival game on top of `boardFrame`. While the balls roll, the event handlers note what
 * the shot did in `shotPocketed`, `foulMove` and the combo count; once it is over,
 * `postPlayerHandCalculation` turns those flags into chances, notes and the pocketed count, and
 * the hand-back adds balls and starts the next clock. The losing causes here go through `loseGame`
 * to `endGame`, which ends the phase before `checkFinalResult` shows the result and keeps the
 * record. The end of the score's count-up calls `checkFinalResult` too, so that method has to bear
 * being run more than once.
 */
#include "game/survivalBoard.h"

#include <algorithm>

#include "core/Log.h"
#include "fw/Game.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "shell/storeSave.h"
#include "shell/zutil.h"
#include "store/SharedObject.h"
#include "table/tableKeys.h"
#include "tween/Manager.h"

namespace {

constexpr core::ARGB kPenaltyColor = 0xFFFF0000;
constexpr core::ARGB kBonusColor = 0xFFFFD200;

}  // namespace

survivalBoard::survivalBoard(GameHost& host, gameContextPtr context) : boardFrame(host, std::move(context), true) {
  feedbackMsg = std::make_shared<feedbackMessage>(game_);
  _timeBar = std::make_shared<timerBar>(game_, 640, 4, 0.5);

  subscribeScreenFitting();
  publishTable();
  makeScore();
  subscribeEvents();
  buildTableScene(tablePictureFor(true), "shadowMask1b2.png", "shadowMask2b2.png", cueLayer);

  _cueInputForce->zreset();
  buildHud(0, 0);

  layTable(false);
  makeCueAndInput(cueLayer, [this] { return makeGameLogic(*this); });
  makeDeviceButtons(false);

  killAllTweens();
  if (auto s = sounds()) s->playGameBackSound();
  // The tutorial comes last because its host skips any control that is still null: a step run
  // before the buttons, gauge and input exist would switch nothing and give no sign of it.
  _howToHelper = std::make_shared<howToHelper>(game_, makeTutorialHost(*this));
  gameOverlay->add(_howToHelper);
  if (!howToHelper::seen(howToHelper::intro)) {
    _howToHelper->executeHelp();
  } else if (!howToHelper::seen(howToHelper::survivalRules)) {
    _howToHelper->surviveBoardRules1();
  }
}

// ---- the table ----

void survivalBoard::layFirstBalls() {
  addBlackBall(300, 200);
  addNewBall(300, 200);
}

int survivalBoard::blacksOnTable() const {
  return int(std::count_if(ballsOnBoard->begin(), ballsOnBoard->end(),
                           [](const ballPtr& b) { return b->id == survival::kBlackId; }));
}

// Balls are asked for at one shared point, so the shift of up to 50 each way (x 250 to 350 for
// 300) keeps two made together from usually landing on the same spot.
void survivalBoard::placeNewBall(int id, int _x, int _y) {
  const double jx = zutil::randomRange(-50, 50, true, game_.random());
  const double jy = zutil::randomRange(-50, 50, true, game_.random());
  addBall(id, _x + jx, _y + jy);
  // Takes the last ball in the list for the one just made, so `addBall` must append.
  const ballPtr& b = ballsOnBoard->back();
  if (b2Body* body = b->getPhysBody()) {
    const double vx = zutil::randomRange(-1, 1, false, game_.random());
    const double vy = zutil::randomRange(-1, 1, false, game_.random());
    body->SetAwake(true);
    body->SetLinearVelocity(b2Vec2(float(vx), float(vy)));
  }
}

// The random draw is just a starting point: with 5 drawn and 5 and 7 on the table, 6 is passed
// over as the black's id and the ball becomes 8. Coloured balls can use 14 ids, more than fit
// beside the cue ball under the limit of 15, so the search has a free id to find.
void survivalBoard::addNewBall(int _x, int _y) {
  if (!survival::roomForColoured(int(ballsOnBoard->size()))) return;
  std::vector<int> ids;
  for (const auto& b : *ballsOnBoard) ids.push_back(b->id);
  const int drawn = int(zutil::randomRange(1, 15, true, game_.random()));
  placeNewBall(survival::colouredIdAfter(drawn, ids), _x, _y);
}

void survivalBoard::addBlackBall(int _x, int _y) {
  if (!survival::roomForBlack(int(ballsOnBoard->size()), blacksOnTable())) return;
  placeNewBall(survival::kBlackId, _x, _y);
}

// ---- events of a running shot ----

void survivalBoard::handlePocketed(const DispatchedEvent& event) {
  auto record = event.source->getParam().object<pocketingRecord>();
  if (!record || !record->ballHandler) return;
  // Read before the base handler runs, so the tests below don't depend on what it does with the
  // ball.
  const int id = record->ballHandler->id;
  boardFrame::handlePocketed(event);
  if (id != 0 && id != survival::kBlackId) {
    shotPocketed = true;
    // The pocketed count rises when the shot is judged, so a ball dropping now is measured against
    // the shots before this one.
    for (int achievement : survival::achievementsAtDrop(_gameStats->getBallPocketed()))
      _achievementManager->setAchieved(achievement);
  }
  if (id == 0) {
    if (!gameEnd) {
      if (auto s = sounds()) s->playFoulShotSound();
    }
    foulMove = true;
    _comboShot = 0;
    shotPocketed = false;
    loseGame("Cue Ball Pockted!");
    return;
  }
  _boardScore->_comboBonus = survival::comboAfterDrop(int(_boardScore->_comboBonus), _shotTaken, _comboShot);
}

void survivalBoard::handle8BallPocketed(const DispatchedEvent&) { loseGame("Black Pockted!"); }

// `foulMove` doubles as the latch: later touches in the same shot find it set and cost nothing
// more.
void survivalBoard::handle8ballFirstTouch(const DispatchedEvent&) {
  if (foulMove) return;
  foulMove = true;
  if (auto s = sounds()) s->playFoulShotSound();
  chanceNote("-1", 18, 50, kPenaltyColor, [this] {
    // The chance goes when the half-second note ends, not at the touch. The count is tested at
    // that moment because the shot's own miss may have taken the last chance meanwhile, and it
    // must not fall below 0.
    if (_gameStats->getChance() >= 1) {
      _gameStats->removeChange();
      _boardScore->updateChance(*_gameStats);
    }
  });
}

void survivalBoard::handleTimeout(const DispatchedEvent&) { loseGame("Time Out!"); }

void survivalBoard::chanceNote(const std::string& words, double fromSize, double toSize, core::ARGB color,
                               std::function<void()> then) {
  auto text = ui::makeText(game_.textRenderer(), 95, 10, 150, words, fromSize, color);
  gameHudOverlay->add(text);
  const fw::Text* raw = text.get();
  game_.tweens().to(tween::Target::of(text), {{tween::number("size", text->size), toSize}},
                    {.duration = 0.5, .onComplete = life_.guard([this, raw, then = std::move(then)] {
                       gameHudOverlay->remove(raw);
                       then();
                     })});
}

// ---- the shot's end ----

void survivalBoard::postPlayerHandCalculation() {
  phase.judge();
  if (shotPocketed) {
    // Counts shots, not balls: three coloured balls in one shot add 1. It comes before the
    // verdict, which expects the count with this shot in it.
    _gameStats->addBallPocketed();
    _boardScore->updateBallPocketed(*_gameStats);
    const survival::pocketVerdict v = survival::judgePocketing(
        _gameStats->getBallPocketed(), _gameStats->getTotalShots(), int(_boardScore->_comboBonus));
    if (v.bonusChances) {
      chanceNote("+3", 50, 18, kBonusColor, [this] {
        _gameStats->addChance(survival::kBonusChances);
        _boardScore->updateChance(*_gameStats);
      });
    }
    for (survival::note n : v.notes) feedbackMsg->showSpecificMessage(int(n));
    if (v.praise) feedbackMsg->showPositiveMessage();
  } else {
    // Judged on the chances left before the charge. When they have run out, the early return skips
    // the charge, the count-up and the hand-back, as `loseGame` has already brought up the result.
    const survival::missVerdict v = survival::judgeMiss(_gameStats->getChance());
    if (v.outOfChances) {
      loseGame("Out of Chances!");
      return;
    }
    if (v.remark == survival::missRemark::lastChance) feedbackMsg->showSpecificMessage(int(survival::note::lastChance));
    if (v.remark == survival::missRemark::encouragement) feedbackMsg->showEncourageMessage();
    _gameStats->removeChange();
    _boardScore->updateChance(*_gameStats);
  }
  for (const auto& b : *ballsOnBoard) b->purgeContacts();
  // One line per shot, so a run in the browser shows how the game went.
  core::trace("survival: shot " + std::to_string(_gameStats->getTotalShots()) + " judged, " +
              std::to_string(_gameStats->getChance()) + " chances, " + std::to_string(_gameStats->getBallPocketed()) +
              " pocketed");
  // In a game still running, the callback just stores the final score and returns; play resumes
  // below without waiting for it.
  _boardScore->updateTotalScore(life_.guard([this] { checkFinalResult(); }));
  if (!gameEnd) {
    resumePlayerControl();
  } else {
    phase.end();
  }
}

// ---- the hand-back ----

void survivalBoard::comboBookkeeping() { _comboShot = shotPocketed ? _shotTaken : 0; }

void survivalBoard::reAim() { _inputController->adjustHints(300, 300); }

// Needs `shotPocketed` as the shot left it, hence `clearShotFlagsLast`. The add methods test for
// room themselves, so a full table simply gets fewer balls.
void survivalBoard::afterHandBack() {
  for (survival::addedBall b : survival::ballsAfterShot(_gameStats->getTotalShots(), shotPocketed)) {
    if (b == survival::addedBall::coloured) {
      addNewBall(300, 200);
    } else {
      addBlackBall(300, 200);
    }
  }
}

// `setTime` and `run` both do nothing while the bar is running, so a second call in a turn doesn't
// give the player more time. At 30000 ms the bar turns from green to yellow after 10 s and to red
// after 20 s.
void survivalBoard::runtimer() {
  _timeBar->setVisible(true);
  _timeBar->setTime(timeScale);
  _timeBar->run();
}

// Counted at the press, so the verdict and the balls added afterwards both see a total that
// includes this shot.
void survivalBoard::afterShootPressed() {
  _gameStats->addToTotalShots();
  _boardScore->updateChance(*_gameStats);
}

// ---- the end ----

void survivalBoard::endGame(const std::string& Reason) {
  // A second cause in the same physics step (the cue ball and a black at
  // once) would replace the reason and build a second result panel.
  if (gameEnd) return;
  // Must precede `checkFinalResult`, which shows nothing while the game still counts as running.
  phase.end();
  vibration->vibrate(100);
  _inputController->inputModeON = false;
  _gameStats->setGameEndReason(Reason);
  core::trace("survival: game over, " + Reason);
  checkFinalResult();
}

void survivalBoard::loseGame(const std::string& reason) {
  // `endGame` returns silently on a second cause, so without this test the foul-end sound would
  // play again.
  if (gameEnd) return;
  endGame(reason);
  if (auto s = sounds()) {
    s->stopGameBackSound();
    s->playFoulEndSound();
  }
}

void survivalBoard::checkFinalResult() {
  _gameStats->setFinalScore(_boardScore->getTotalScore());
  // The last shot's count-up may end after the game did (the cue ball dropped
  // within it): the result is shown and the record kept once.
  if (!gameEnd || resultShown_) return;
  resultShown_ = true;
  const int pocketed = _gameStats->getBallPocketed();
  // The record compares pocketed counts, not scores, and an equal count leaves it alone.
  // `newHighScore` has to be called before the dialog receives the stats.
  if (survival::beatsRecord(pocketed, keys::highScoreSurvival.get())) {
    _gameStats->newHighScore();
    keys::highScoreSurvival.set(pocketed);
    so->set(keys::highScoreSurvival.name, pocketed);
    saveOrRetryLater(*so);
  }
  _boardScore->visible = false;
  gameHudOverlay->visible = false;
  _modalDialouge->showSurvivalEndResultDialouge(life_.guard([this] { resetGame(); }),
                                                life_.guard([this] { quitToMainMenu(); }), *_gameStats);
}

nlohmann::json survivalBoard::dump() const {
  nlohmann::json j = boardFrame::dump();
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& b : *ballsOnBoard) ids.push_back(b->id);
  j["survival"] = {{"chances", _gameStats->getChance()},
                   {"pocketed", _gameStats->getBallPocketed()},
                   {"shotsTaken", _gameStats->getTotalShots()},
                   {"endReason", _gameStats->getGameEndReason()},
                   {"newBest", _gameStats->getHighScore()},
                   {"ids", ids},
                   {"blacks", blacksOnTable()},
                   {"inputOn", _inputController->inputModeON},
                   {"shotPocketed", shotPocketed},
                   {"foulMove", foulMove},
                   {"gameEnd", phase.over()},
                   {"shotPowerTimer", keys::shotPowerTimer.get()}};
  j["tutorial"] = _howToHelper->dump();
  return j;
}
