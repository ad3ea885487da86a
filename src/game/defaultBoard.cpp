/*
 * Builds the web table in one pass through the constructor: labels and time bar first, then the
 * table scene, HUD, balls, cue with its input, and buttons. Afterwards the class adds just two
 * hooks to the shot handling it inherits: one shows or hides the combo sign, the other grants an
 * achievement.
 */
#include "game/defaultBoard.h"

#include "fw/Game.h"
#include "game/feedbackMessage.h"
#include "game/signCombo.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "table/tableKeys.h"

defaultBoard::defaultBoard(GameHost& host, gameContextPtr context) : clearTableBoard(host, std::move(context), false) {
  fw::Game& game = game_;
  const bool champions = keys::boardMode.on();
  _comboSign = std::make_shared<signCombo>(game.assets());
  timeBonusLabelTxt = std::make_shared<fw::Text>(game.textRenderer(), 418, 10, 100, "Bonus point");
  timeBonusLabelTxt->color = 0xFFCCCCCC;
  // One text under two names, so a change made through either shows in both.
  bonusLabel = timeBonusLabelTxt;
  _timeBar = std::make_shared<timerBar>(game, 185, 7, 0.5, 4000);
  feedbackMsg = std::make_shared<feedbackMessage>(game);

  publishTable();
  makeScore();
  subscribeEvents();
  buildTableScene(tablePictureFor(champions), champions ? "shadowMask1b2.png" : "shadowMask1.png",
                  champions ? "shadowMask2b2.png" : "shadowMask2.png");
  addLightOverlays();

  buildHud(420, 23);

  layTable(true);
  makeCueAndInput(shadeLayer, [this] { return makeGameLogic(*this); });

  makeWebButtons();
  // The sign starts hidden; from then on beforeEndOfShotTest() decides, showing it for a
  // `_comboShot` other than 0.
  _comboSign->visible = false;
  _comboSign->_sign->x = 218;
  _comboSign->_sign->y = 13;
  gameHudOverlay->add(_comboSign);
  auto mute = std::make_shared<signMute>(game);
  mute->x = 180;
  mute->y = 12;
  gameHudOverlay->add(mute);

  killAllTweens();
  // sounds() can give null, and then the board simply opens without its music.
  if (auto s = sounds()) s->playGameBackSound();
}

void defaultBoard::beforeEndOfShotTest() { _comboSign->visible = _comboShot != 0; }

void defaultBoard::beforeRespot() {
  // Playing without the aiming line earns "eyes closed" after any judged shot.
  if (!keys::cuehint.get()) _achievementManager->setAchieved(0);
}
