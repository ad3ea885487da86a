/*
 * Builds buttons by cutting a normal and a hover frame out of a sheet and handing both to a button
 * with its callbacks. The create functions choose sheet, frame size and frame numbers, by edition
 * where the looks differ, and end in makeImageButton. Most go through withFactoryHover, which adds
 * the shared hover feedback; the leaderboard and share-this buttons pass their caller's functions
 * instead.
 */
#include "ui/gameUIElements.h"

#include "fw/Assets.h"
#include "rt/MovieClip.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "ui/uiKit.h"

// These strings are filled during static initialisation, so static initialisers in other source
// files must not rely on them.
const std::string gameUIElements::UIElementsClass = "UIElements.png";
const std::string gameUIElements::restartQuitBtnsClass = "restartQuitBtns.png";
const std::string gameUIElements::shareScoreBtnClass = "shareResultBtn.png";
const std::string gameUIElements::leaderBoardIconClass = "btnLeaderBoard.png";
const std::string gameUIElements::shareThisBtnClass = "sharethisBtn.png";
const std::string gameUIElements::yesNoBtnClass = "yes_no_btnz.png";
const std::string gameUIElements::shootIconClass = "btn_shoot.png";
const std::string gameUIElements::rematchCloseBtnClass = "rematch_close.png";

namespace {

// Makes a new sprite on each call, so the two looks of a button can hold different frames of one
// texture.
fw::SpritePtr frameOf(const gfx::TexturePtr& sheet, int w, int h, int frame) {
  auto sprite = std::make_shared<fw::Sprite>();
  sprite->loadGraphic(sheet, true, w, h);
  sprite->setFrame(frame);
  return sprite;
}

// The factory's own feedback on every button but the two the menu dresses itself.
fw::ButtonPtr withFactoryHover(fw::Assets& assets, const std::string& sheet, int w, int h, int normal, int hover,
                               gameUIElements::Callback click) {
  return gameUIElements::makeImageButton(assets, sheet, w, h, normal, hover, std::move(click),
                                         gameUIElements::mouseOverFunction, gameUIElements::mouseOutFunction);
}

// Does nothing while no pointer is registered under `mouse`.
void pointerFrame(int frame) {
  if (auto pointer = keys::mouse.get()) pointer->gotoAndStop(frame);
}

}  // namespace

// The two editions keep the same file name in different folders, for example
// "web/restartQuitBtns.png".
std::string gameUIElements::restartQuitSheet() { return (ui::onDevice() ? "device/" : "web/") + restartQuitBtnsClass; }

fw::ButtonPtr gameUIElements::makeImageButton(fw::Assets& assets, const std::string& sheet, int frameW, int frameH,
                                              int normalFrame, int hoverFrame, Callback onClick, Callback onOver,
                                              Callback onOut) {
  // Fetched once and shared by both looks.
  const gfx::TexturePtr texture = assets.texture(sheet);
  auto button = std::make_shared<fw::Button>(0, 0, frameOf(texture, frameW, frameH, normalFrame),
                                             frameOf(texture, frameW, frameH, hoverFrame), std::move(onClick));
  button->onOver = std::move(onOver);
  button->onOut = std::move(onOut);
  return button;
}

// Restart and quit share a sheet: restart owns frames 0 and 1, quit 2 and 3. The frame size must
// change together with the sheet, as the frame numbers count cells of that size.
fw::ButtonPtr gameUIElements::createRestartGameButton(fw::Assets& assets, Callback _callbackFunc) {
  if (ui::onDevice()) return withFactoryHover(assets, restartQuitSheet(), 36, 36, 0, 1, std::move(_callbackFunc));
  return withFactoryHover(assets, restartQuitSheet(), 70, 20, 0, 1, std::move(_callbackFunc));
}

fw::ButtonPtr gameUIElements::createQuitGameButton(fw::Assets& assets, Callback _callbackFunc) {
  if (ui::onDevice()) return withFactoryHover(assets, restartQuitSheet(), 36, 36, 2, 3, std::move(_callbackFunc));
  return withFactoryHover(assets, restartQuitSheet(), 70, 20, 2, 3, std::move(_callbackFunc));
}

// On the device both normal looks come first (yes 0, no 1), then both hover looks.
fw::ButtonPtr gameUIElements::createYesButton(fw::Assets& assets, Callback _callbackFunc) {
  if (ui::onDevice()) return withFactoryHover(assets, yesNoBtnClass, 88, 41, 0, 2, std::move(_callbackFunc));
  // The web sheet is shared by three roles, each with its normal frame followed by its hover
  // frame: close 2 and 3, yes 4 and 5, no 6 and 7.
  return withFactoryHover(assets, UIElementsClass, 32, 32, 4, 5, std::move(_callbackFunc));
}

fw::ButtonPtr gameUIElements::createNoButton(fw::Assets& assets, Callback _callbackFunc) {
  // The hover frame is the normal frame plus 2 here, not plus 1 as on the other sheets.
  if (ui::onDevice()) return withFactoryHover(assets, yesNoBtnClass, 88, 41, 1, 3, std::move(_callbackFunc));
  return withFactoryHover(assets, UIElementsClass, 32, 32, 6, 7, std::move(_callbackFunc));
}

fw::ButtonPtr gameUIElements::createCloseButton(fw::Assets& assets, Callback _callbackFunc) {
  return withFactoryHover(assets, UIElementsClass, 32, 32, 2, 3, std::move(_callbackFunc));
}

fw::ButtonPtr gameUIElements::createShareScoreButton(fw::Assets& assets, Callback _callbackFunc) {
  return withFactoryHover(assets, shareScoreBtnClass, 102, 20, 0, 1, std::move(_callbackFunc));
}

fw::ButtonPtr gameUIElements::createLeaderBoardButton(fw::Assets& assets, Callback _callbackFunc,
                                                      Callback _mouseOverFunc, Callback _mouseOutFunc) {
  // Skips withFactoryHover, so an empty hover function stays empty and is not replaced by the
  // factory's feedback.
  return makeImageButton(assets, leaderBoardIconClass, 90, 20, 0, 1, std::move(_callbackFunc),
                         std::move(_mouseOverFunc), std::move(_mouseOutFunc));
}

fw::ButtonPtr gameUIElements::createShareThisButton(fw::Assets& assets, Callback _callbackFunc, Callback _mouseOverFunc,
                                                    Callback _mouseOutFunc) {
  // Frames are 21 high here, one more than the leaderboard button's 20, so the sizes cannot be
  // swapped.
  return makeImageButton(assets, shareThisBtnClass, 90, 21, 0, 1, std::move(_callbackFunc), std::move(_mouseOverFunc),
                         std::move(_mouseOutFunc));
}

fw::ButtonPtr gameUIElements::createShootButton(fw::Assets& assets, Callback _callbackFunc) {
  return withFactoryHover(assets, shootIconClass, 88, 88, 0, 1, std::move(_callbackFunc));
}

fw::ButtonPtr gameUIElements::createRematchButton(fw::Assets& assets, Callback _callbackFunc) {
  // Rematch and done share this sheet, with frames 0 and 1 here and 2 and 3 for done.
  return withFactoryHover(assets, rematchCloseBtnClass, 88, 41, 0, 1, std::move(_callbackFunc));
}

fw::ButtonPtr gameUIElements::createDoneButton(fw::Assets& assets, Callback _callbackFunc) {
  return withFactoryHover(assets, rematchCloseBtnClass, 88, 41, 2, 3, std::move(_callbackFunc));
}

// The pointer change is web only, while the sound plays in both editions whenever a sound manager
// exists.
void gameUIElements::mouseOverFunction() {
  if (!ui::onDevice()) pointerFrame(2);
  if (auto* sound = ui::sounds()) sound->playButtonHoverSound();
}

// Puts back the pointer frame that mouseOverFunction changed; leaving is silent.
void gameUIElements::mouseOutFunction() {
  if (!ui::onDevice()) pointerFrame(1);
}
