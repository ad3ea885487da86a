// The title menus' strips: the web notice that every achievement has been
// won, and the device details of one achievement.
#include "fw/Game.h"
#include "services/PlayerServices.h"
#include "shell/StoreKeys.h"
#include "shell/storeSave.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"
#include "ui/achievement.h"
#include "ui/gameUIElements.h"
#include "ui/modalDialouge.h"

namespace {

constexpr core::ARGB kStripTextColor = 0xFF1D3A5C;
constexpr core::ARGB kAchievedColor = 0xFF77077F;
constexpr core::ARGB kNotAchievedColor = 0xFF444444;

}  // namespace

// The three arguments are ignored, as the strip closes through its own button. It takes no hold,
// shows no mask and pauses no tweens.
void modalDialouge::showAllAchievedDiaglouge(Callback, Callback, const gameStats*) {
  tween::Manager& tweens = game_->tweens();
  const double stripW = 572, stripH = 20;
  const double stripX = (canvasW_ - stripW) / 2, stripY = canvasH_ - stripH - 14;
  dialougeBack = makePanel(stripX, stripY, stripW, stripH);
  dialougeBack->alpha(0);
  add(dialougeBack);
  // The panel's alpha is a pair of methods, not a field, so the tween needs an explicit getter and
  // setter where the text below can use tween::number.
  NineGridSprite* strip = dialougeBack.get();
  tweens.to(
      tween::Target::of(dialougeBack),
      {{tween::Property{"alpha", [strip] { return strip->alpha(); }, [strip](double a) { strip->alpha(a); }}, 1.0}},
      {.duration = 0.5, .ease = tween::Ease::BounceOut});

  stripText_ = ui::makeText(game_->textRenderer(), stripX, stripY + 5, stripW - 24,
                            "Congratulations! You\u2019ve achieved them all!! Champions table unlocked!!! ", 8,
                            kStripTextColor, gfx::Align::Center);
  stripText_->alpha = 0;
  add(stripText_);
  // The delay equals the strip's own fade, so the words appear once the strip is fully in.
  tweens.to(tween::Target::of(stripText_), {{tween::number("alpha", stripText_->alpha), 1.0}},
            {.duration = 0.5, .delay = 0.5, .ease = tween::Ease::BounceOut});

  _btnClose = gameUIElements::createCloseButton(game_->assets(), [this] { _closeShowAllAchivDiag(); });
  _btnClose->x = stripX + stripW - _btnClose->width() + 4;
  _btnClose->y = stripY + (stripH - _btnClose->height()) / 2;
  add(_btnClose);
}

void modalDialouge::_closeShowAllAchivDiag() {
  remove(dialougeBack.get());
  remove(stripText_.get());
  remove(_btnClose.get());
  // Recorded on closing, not on showing: a notice that is never closed leaves the store unchanged.
  // The flag must be set before the save that writes it.
  so->set(storeKeys::allAchievedFirsttime, true);
  saveOrRetryLater(*so);
  if (auto* services = ui::playerServices(host_)) services->analyticsEvent("All achievements achieved", 11);
}

void modalDialouge::ShowAchievementDetails(const std::shared_ptr<achievement>& obj) {
  // Must come before the hold is taken; otherwise the game would be held with no strip on screen
  // to release it.
  if (!obj) return;
  holdGame(detailsPause_);
  const double stripW = 600, stripH = 55;
  const double stripX = (canvasW_ - stripW) / 2, stripY = canvasH_ - stripH - 6;
  dialougeBack = makePanel(stripX, stripY, stripW, stripH);
  add(dialougeBack);

  _AchievementDetailsIcon = obj->createAchieveImgage();
  _AchievementDetailsIcon->x = stripX + 4;
  _AchievementDetailsIcon->y = stripY + (stripH - _AchievementDetailsIcon->height) / 2;
  if (!obj->getAchieved()) _AchievementDetailsIcon->setFrame(0);
  add(_AchievementDetailsIcon);

  const bool won = obj->getAchieved();
  const core::ARGB colour = won ? kAchievedColor : kNotAchievedColor;
  const double textX = _AchievementDetailsIcon->x + _AchievementDetailsIcon->width + 10;
  // The achievement's title goes into labelText and its description into titleText. removePanel
  // takes both off, so closing does not depend on which is which.
  labelText = ui::makeText(game_->textRenderer(), textX, stripY + 6, 0,
                           obj->getTitle() + (won ? " (Achieved!)" : " (Not Achieved!)"), 18, colour);
  add(labelText);
  titleText = ui::makeText(game_->textRenderer(), textX, stripY + 32, 0, obj->getDescription(), 12, colour);
  add(titleText);

  // The close button lives in `_btnNo`, the member the other dialogs use for their No answer.
  _btnNo = gameUIElements::createQuitGameButton(game_->assets(), [this] { hideAchievementDetailsDialouge(); });
  _btnNo->x = stripX + stripW - _btnNo->width() - 8;
  _btnNo->y = stripY + (stripH - _btnNo->height()) / 2;
  _btnNo->pauseProof = true;
  add(_btnNo);
}

// Runs from the close button's own callback; `_btnNo` still owns the button after it is dropped.
// The icon is made anew for each opening, so it is destroyed and reset here, and a second call
// skips it.
void modalDialouge::hideAchievementDetailsDialouge() {
  removePanel();
  dropButton(_btnNo);
  if (_AchievementDetailsIcon) {
    remove(_AchievementDetailsIcon.get());
    _AchievementDetailsIcon->destroy();
    _AchievementDetailsIcon.reset();
  }
  detailsPause_.release();
}
