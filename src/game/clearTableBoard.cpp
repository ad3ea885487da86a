/*
 * Judges each shot of a clear-the-table game and decides how the game ends. Contact and pocketing
 * handlers set flags such as `foulMove`, `shotPocketed` and `finalShot` during the shot, and the
 * later steps read them to pick fouls, carry the combo and close the game. A foul end and a
 * regular end exclude each other through `gameFoulEnd`. The editions share this flow but differ in
 * foul counting, effects and dialogs.
 */
#include "game/clearTableBoard.h"

#include "core/Log.h"
#include "game/feedbackMessage.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "shell/soundManager.h"
#include "store/SharedObject.h"
#include "table/tableKeys.h"

namespace {

void playFoulSound(soundManager* s) {
  if (s) s->playFoulShotSound();
}

}  // namespace

clearTableBoard::FoulTexts clearTableBoard::foulTexts(bool device) {
  if (device) {
    return {"Cue ball pocketed!", "Touched black ball first", "Failed to touch a ball", "Failed to pocket Black ball"};
  }
  return {"Cue Ball Pocketed!", "Touched Black ball first", "Failed to touch a ball", "Failed to pocket Black ball"};
}

// Contacts with an id of 0 or below do not count as balls.
bool clearTableBoard::touchedABall(const std::vector<contactRecord>& cueContacts) {
  for (const contactRecord& c : cueContacts) {
    if (c.id > 0) return true;
  }
  return false;
}

// Pocketing in shot 4 after `comboShot` 3 adds 1; after `comboShot` 2 it gives 0. `_comboShot`
// moves on only in `comboBookkeeping`, so a second ball in shot 4 adds another 1. Shot 1 needs its
// own test, because a `comboShot` of 0 would also differ by 1.
int clearTableBoard::comboAfterPocketing(int comboBonus, int shotTaken, int comboShot) {
  // Only a shot straight after a pocketing shot carries the run on; the first
  // shot of a game never does.
  if (shotTaken - comboShot == 1 && shotTaken != 1) return comboBonus + 1;
  return 0;
}

bool clearTableBoard::beatsBest(double total, const Value& storedBest) { return total > storedBest.number(); }

// `flagFoul` marks the shot, `count` feeds the statistics and `panelFoul` picks the panel's title.
// They are separate because missing the black at the end costs the penalty without marking the
// shot as a foul.
void clearTableBoard::foul(const std::string& reason, bool flagFoul, bool count, bool panelFoul) {
  _boardScore->foulShotScore(reason, panelFoul);
  _boardScore->_comboBonus = 0;
  _boardScore->_timeBonus = 0;
  if (flagFoul) foulMove = true;
  if (count) _gameStats->addToTotalFoulshot();
}

void clearTableBoard::handlePocketed(const DispatchedEvent& event) {
  auto record = event.source->getParam().object<pocketingRecord>();
  if (!record || !record->ballHandler) return;
  const ballPtr b = record->ballHandler;
  shotPocketed = true;
  // The base handler runs before any scoring, because `anlyzeScore` divides by the number of balls
  // still on the table.
  boardFrame::handlePocketed(event);
  if (b->id == 0) {
    if (device_) vibration->vibrate_short();
    playFoulSound(sounds().get());
    if (!device_) gameScreen->saturate();
    foul(texts_.cueBallPocketed, true, true);
    _comboShot = 0;
    shotPocketed = false;
    tutorialRemark("Well, you are supposed to pocket other balls");
    return;
  }
  // The combo must be updated first, since `anlyzeScore` adds it to this ball's points.
  _boardScore->_comboBonus = comboAfterPocketing(int(_boardScore->_comboBonus), _shotTaken, _comboShot);
  if (!gameFoulEnd) _boardScore->anlyzeScore(event);
}

void clearTableBoard::handle8BallPocketed(const DispatchedEvent&) {
  if (!finalShot) {
    disPlayFoulEndScreen();
    return;
  }
  phase.end();
}

// Repeated web calls raise the foul count each time, but the panel's penalty does not grow,
// because it is assigned.
void clearTableBoard::handle8ballFirstTouch(const DispatchedEvent&) {
  if (finalShot) return;
  if (device_) {
    // At most one such foul per shot.
    if (foulMove) return;
    playFoulSound(sounds().get());
    foul(texts_.blackFirst, true, true);
    return;
  }
  // The web counts every contact after the first touch, with one sound.
  if (!foulMove) playFoulSound(sounds().get());
  foul(texts_.blackFirst, true, true);
}

// Returns true when no ball is left, after starting the foul end, so the caller can tell that the
// game is over.
bool clearTableBoard::countShotAndCheckEmpty() {
  _gameStats->addToTotalShots();
  if (!ballsOnBoard->empty()) return false;
  disPlayFoulEndScreen();
  return true;
}

// A missed ball is judged only if the shot has no foul yet. The black check comes second, so on
// the final shot its reason replaces an earlier one on the panel.
void clearTableBoard::judgeShot() {
  if (!foulMove && !touchedABall(_cueBall->getContacts())) {
    playFoulSound(sounds().get());
    foul(texts_.noBallTouched, true, true);
    tutorialRemark("You were supposed to hit other balls but anyway ...");
  }
  if (finalShot && !gameEnd) {
    playFoulSound(sounds().get());
    foul(texts_.blackMissed, false, device_, false);
  }
  // One line per shot, so a run in the browser shows how the game went.
  core::trace("board: shot " + std::to_string(_gameStats->getTotalShots()) + " judged, " +
              std::to_string(ballsOnBoard->size()) + " balls left" + (foulMove ? ", foul" : ""));
}

// The count includes the cue ball, so two means that only one other ball remains.
void clearTableBoard::afterRespot() {
  if (ballsOnBoard->size() == 2) finalShot = true;
}

void clearTableBoard::comboBookkeeping() {
  if (!shotPocketed) {
    _comboShot = 0;
    _bonusScoreCounter = 0;
    return;
  }
  _comboShot = _shotTaken;
  tutorialRemark("Wow! You are good!");
  const int threshold = device_ ? 5 : 3;
  // The counter stops at the threshold, so the achievement is set once per run: on the web at the
  // third such shot, not again at the fourth. A fouled shot does not add to it unless the time
  // bonus is raised again, because `foul` sets that to 0.
  if (_boardScore->_timeBonus > 2 && _bonusScoreCounter < threshold) {
    ++_bonusScoreCounter;
    if (_bonusScoreCounter == threshold) _achievementManager->setAchieved(8);
  }
}

// An equal score is no record. The key is updated before the store, so a failed flush still leaves
// the new best in the key.
void clearTableBoard::keepRecord() {
  const double total = _boardScore->getTotalScore();
  if (!beatsBest(total, keys::highScore.value())) return;
  _gameStats->newHighScore();
  keys::highScore.set(total);
  so->set(keys::highScore.name, total);
  so->set(storeKeys::personalBestCount, storeKeys::storedCount(so->get(storeKeys::personalBestCount)) + 1);
  if (!so->flush()) core::trace("The best score could not be saved.");
}

void clearTableBoard::checkFinalResult() {
  _gameStats->setFinalScore(_boardScore->getTotalScore());
  // A count-up that ends after a foul end must not open the result panel over it.
  if (!gameEnd || gameFoulEnd) return;
  // Comes before the dialog, which is given `_gameStats` and so gets the record mark too.
  keepRecord();
  core::trace("board: game over, score " + std::to_string(int(_boardScore->getTotalScore())));
  _boardScore->visible = false;
  gameHudOverlay->visible = false;
  _modalDialouge->showEndResultDialouge(life_.guard([this] { resetGame(); }), life_.guard([this] { quitToMainMenu(); }),
                                        *_gameStats);
  endWonGame();
}

// The guard at the top lets several handlers call this while the sounds, dialog and phase change
// happen once. `gameFoulEnd` is set before `phase.end()`, so a result check that follows already
// sees it.
void clearTableBoard::disPlayFoulEndScreen() {
  if (gameFoulEnd) return;
  const std::shared_ptr<soundManager> manager = sounds();
  if (device_) vibration->vibrate(200);
  if (manager) {
    manager->stopGameBackSound();
    manager->playFoulEndSound();
  }
  _boardScore->cancelShotScore();
  foulMove = gameFoulEnd = true;
  phase.end();
  core::trace("board: game over, foul end");
  auto yes = life_.guard([this] { resetGame(); });
  auto no = life_.guard([this] { quitToMainMenu(); });
  if (device_) {
    gameHudOverlay->visible = false;
    _quitGameBtn->active = _restartGameBtn->active = false;
    _modalDialouge->showYesNoDialouge(yes, no, "Black pocketed prematurely! Start again?", "Foul end!");
    return;
  }
  // `yes` and `no` are captured by value, because the message calls back after this method has
  // returned.
  feedbackMsg->showGameEndMsg(life_.guard(
      [this, yes, no] { _modalDialouge->showYesNoDialouge(yes, no, "Do you want to try again?", "Game Over"); }));
  gameScreen->goGrey(2);
  gameHudOverlay->visible = false;
  // The HUD goes, but its game-end picture says why: it plays on in the
  // overlay, under the dialog layer that asks next.
  gameHudOverlay->remove(feedbackMsg);
  gameOverlay->add(feedbackMsg);
  // Removing and adding the dialog again puts it after the feedback picture in the overlay.
  gameOverlay->remove(_modalDialouge);
  gameOverlay->add(_modalDialouge);
}

// The record is read from the store, not from the key, so the dump shows what was written there.
nlohmann::json clearTableBoard::dump() const {
  nlohmann::json out = boardFrame::dump();
  out["finalShot"] = finalShot;
  out["record"] = {{"highScore", so->get(keys::highScore.name)},
                   {"personalBestCount", so->get(storeKeys::personalBestCount)}};
  return out;
}
