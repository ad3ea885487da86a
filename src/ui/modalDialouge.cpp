/*
 * Sets up the layer's shared mask and geometry, and opens and closes the yes/no confirmation.
 * Opening takes the game-level hold, pauses the running tweens, then adds mask, panel, texts and
 * buttons in that order. Closing resumes the tweens first, then fades the mask out while the other
 * pieces leave at once. The panel, text and button members are shared with the result panels and
 * the strips, so they refer to whichever dialog was built last.
 */
#include "ui/modalDialouge.h"

#include "fw/Game.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "store/Registry.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"
#include "ui/gameUIElements.h"

namespace {

constexpr core::Rect kPanelGrid{4, 4, 4, 4};
constexpr core::ARGB kTitleColor = 0xFF1D3A5C;
constexpr core::ARGB kQuestionColor = 0xFF34414F;

}  // namespace

modalDialouge::modalDialouge(fw::Game& game, GameHost* host)
    : dispatcher(this),
      so(game.store().getLocal(storeKeys::storeName)),
      game_(&game),
      host_(host),
      web_(!ui::onDevice()) {
  canvasW_ = game.canvasWidth();
  canvasH_ = game.canvasHeight();
  // On a 640 by 375 canvas this gives a panel of 340 by 175 at (150, 100). The device result
  // panels grow from the same two sizes.
  _width = canvasW_ - 300;
  _height = canvasH_ - 200;
  _x = (canvasW_ - _width) / 2;
  _y = (canvasH_ - _height) / 2;
  dialougeMask = std::make_shared<fw::Sprite>();
  dialougeMask->makeGraphic(int(canvasW_), int(canvasH_), kMaskColor);
}

modalDialouge::~modalDialouge() {
  // Each hold is moved out to the key instead of being released here; that is what lets the pause
  // outlast this layer.
  for (Dictionary::Hold* pause : {&yesNoPause_, &resultPause_, &detailsPause_})
    keys::gamePaused.leave(std::move(*pause));
}

void modalDialouge::holdGame(Dictionary::Hold& pause) {
  // Opening the same kind of dialog again before it is closed keeps the hold already taken.
  if (!pause.held()) pause = keys::gamePaused.hold();
}

NineGridSpritePtr modalDialouge::makePanel(double x, double y, double w, double h) {
  return std::make_shared<NineGridSprite>(*game_, x, y, w, h, dialougeBackSkin, kPanelGrid, true);
}

void modalDialouge::showYesNoDialouge(Callback _YesCallbackFunction, Callback _NoCallbackFunction,
                                      const std::string& _label, const std::string& _title) {
  holdGame(yesNoPause_);
  tween::Manager& tweens = game_->tweens();
  // A mask still fading from the last dialog is taken over, not left to
  // finish and pull the mask from under this one.
  tweens.killTweensOf(dialougeMask);
  // A second opening without a close in between merges into the same token, so a single
  // hideDialouge resumes what both openings paused.
  if (!paused_) paused_.emplace();
  paused_->merge(tweens.pauseAll());
  add(dialougeMask);
  dialougeMask->alpha = 1;

  double panelX, panelY, panelW, panelH, titleSize, labelSize;
  if (web_) {
    panelW = 300;
    panelH = 100;
    panelX = (canvasW_ - panelW) / 2;
    panelY = (canvasH_ - panelH) / 2;
    titleSize = 15;
    labelSize = 11;
  } else {
    panelX = _x;
    panelY = _y;
    panelW = _width;
    panelH = _height;
    titleSize = 32;
    labelSize = 16;
  }
  dialougeBack = makePanel(panelX, panelY, panelW, panelH);
  add(dialougeBack);
  dialougeBack->alpha(1);

  const double titleY = panelY + (web_ ? 9 : 14);
  // The question starts 9 + 15 + 8 = 32 below the panel's top on the web, and 14 + 32 + 14 = 60 on
  // the device.
  const double labelY = titleY + titleSize + (web_ ? 8 : 14);
  titleText =
      ui::makeText(game_->textRenderer(), panelX, titleY, panelW, _title, titleSize, kTitleColor, gfx::Align::Center);
  add(titleText);
  labelText = ui::makeText(game_->textRenderer(), panelX, labelY, panelW, _label, labelSize, kQuestionColor,
                           gfx::Align::Center);
  add(labelText);

  _btnYes = gameUIElements::createYesButton(game_->assets(), std::move(_YesCallbackFunction));
  _btnNo = gameUIElements::createNoButton(game_->assets(), std::move(_NoCallbackFunction));
  // Side by side under the question, centred; No is laid out from Yes's width.
  const double gap = web_ ? 12 : 16;
  const double buttonsY = panelY + panelH - _btnYes->height() - (web_ ? 10 : 16);
  _btnYes->x = panelX + (panelW - (_btnYes->width() * 2 + gap)) / 2;
  _btnYes->y = buttonsY;
  _btnNo->x = _btnYes->x + _btnYes->width() + gap;
  _btnNo->y = buttonsY;
  _btnYes->pauseProof = _btnNo->pauseProof = true;
  add(_btnYes);
  add(_btnNo);
}

void modalDialouge::hideDialouge() {
  tween::Manager& tweens = game_->tweens();
  if (paused_) {
    tweens.resume(*paused_);
    paused_.reset();
  } else {
    tweens.resumeAll();  // closed with no dialog up: nothing of ours to tell apart
  }
  // The raw pointer just tells remove() which sprite to take off. The fade starts after the resume
  // above, and a dialog opened within its half second kills it.
  const fw::Sprite* mask = dialougeMask.get();
  tweens.to(tween::Target::of(dialougeMask), {{tween::number("alpha", dialougeMask->alpha), 0.0}},
            {.duration = kMaskFadeSeconds, .onComplete = life_.guard([this, mask] { remove(mask); })});
  removePanel();
  dropButton(_btnYes);
  dropButton(_btnNo);
  yesNoPause_.release();
}

void modalDialouge::removePanel() {
  remove(dialougeBack.get());
  remove(labelText.get());
  remove(titleText.get());
}

void modalDialouge::dropButton(const fw::ButtonPtr& button) {
  // Null until a first dialog has made the button. The member itself is not reset, so it refers to
  // the killed button until another dialog replaces it.
  if (!button) return;
  remove(button.get());
  button->kill();
}
