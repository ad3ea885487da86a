/*
 * Builds the device board in a fixed order and fills the hooks of `clearTableBoard` with touch
 * controls and tutorial feedback. Remarks made during a shot overwrite each other in
 * `_howToHelper`, and `afterHandBack` opens the feedback page. Once that page counts as seen, both
 * steps do nothing.
 */
#include "game/classicBoard.h"

#include "game/tutorialHost.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "table/tableKeys.h"

classicBoard::classicBoard(GameHost& host, gameContextPtr context) : clearTableBoard(host, std::move(context), true) {
  _timeBar = std::make_shared<timerBar>(game_, 640, 4, 1, 10000);

  // The table is published before the score panel is made, because the panel listens to its
  // contacts. The panel comes before `subscribeEvents` so that it keeps the first place among the
  // handlers.
  subscribeScreenFitting();
  publishTable();
  makeScore();
  subscribeEvents();
  buildTableScene(tablePictureFor(false), "shadowMask1.png", "shadowMask2.png");

  buildHud(0, 0);

  layTable(true);
  makeCueAndInput(shadeLayer, [this] { return makeGameLogic(*this); });
  makeDeviceButtons(true);

  killAllTweens();
  _howToHelper = std::make_shared<howToHelper>(game_, makeTutorialHost(*this));
  gameOverlay->add(_howToHelper);
  if (!howToHelper::seen(howToHelper::intro)) _howToHelper->executeHelp();
  if (auto s = sounds()) s->playGameBackSound();
}

void classicBoard::tutorialRemark(const std::string& words) {
  // Only the first game's feedback page shows the last remark of its shot.
  if (!howToHelper::seen(howToHelper::firstShotFeedback)) _howToHelper->hotToHelpMsg = words;
}

void classicBoard::afterHandBack() {
  if (!howToHelper::seen(howToHelper::firstShotFeedback)) _howToHelper->firstShotFeedbackScreen();
}

// A force of 19 gets the first remark, 20 the second.
void classicBoard::afterShootPressed() {
  tutorialRemark(keys::cueShotForce.get() < 20 ? "A little harder next time!" : "Excellent!");
}

// `afterCancel` must undo each of these steps.
void classicBoard::beforeConfirmation() {
  _shootBtn->active = false;
  _cueInputForce->active = false;
  _cueInputForce->pause();
}

void classicBoard::afterCancel() {
  _shootBtn->active = true;
  _cueInputForce->active = true;
  _cueInputForce->resume();
}

void classicBoard::endWonGame() {
  if (!keys::cuehint.get()) _achievementManager->setAchieved(0);
}

nlohmann::json classicBoard::dump() const {
  nlohmann::json out = clearTableBoard::dump();
  out["tutorial"] = _howToHelper->dump();
  return out;
}
