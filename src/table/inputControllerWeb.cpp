// The web edition's mouse input: press on the table to fix the aim, drag away
// from the press point to set the power, release to strike; a drag of 5
// pixels or less, or "ESCAPE", cancels.
#include <algorithm>
#include <cmath>

#include "fw/Game.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "table/inputController.h"
#include "table/tableKeys.h"

// Two flags pick the frame's work: with neither set the aim follows the pointer, with
// targetSelected alone the cue is pulled back, with both the controller waits for the strike and
// the swing back. Aiming comes before playerInput, so in the frame of the press the body has
// already turned to the press point.
void inputController::update(fw::Frame& frame) {
  if (device_ || table::gamePaused()) return;
  if (shotUnderway()) return;
  if (!targetSelected && !forceSelected) adjustHints();
  if (targetSelected && !forceSelected) cueAniSelectShotPower();
  if (!(targetSelected && forceSelected)) playerInput(frame.mouse, frame.keys);
}

void inputController::adjustHints() {
  const fw::Mouse& mouse = game_.mouse();
  aimToward({mouse.x, mouse.y}, false);
}

// Here _thrust is the unscaled vector from the ball to the press point, so its length counts as
// well. With a cueHitPower of 1, a thrust of (300, 0), a force of 50 and a distance of 150 give k
// = 1/3 and a velocity of (100, 0).
core::Vec2 inputController::webStrikeVelocity() const {
  // A zero hint distance (the aim starts on an obstacle) would make the
  // speed infinite and poison the world; one pixel keeps it finite.
  const double dist = _dist > 1 ? _dist : 1;
  const double k = selectedForce * keys::cueHitPower.get() / dist;
  return {_thrust.x * k, _thrust.y * k};
}

void inputController::shot() {
  if (device_) {
    inputModeON = false;
    // Must come before startStrike, whose tween begins at the cue's present place.
    cueAniSelectShotPower();
    if (cueInputForce* gauge = _gameLogic->gauge()) gauge->end();
    if (powerHintLine* line = _gameLogic->powerLine()) line->setVisible(false);
    if (fw::Button* shoot = _gameLogic->shootButton()) shoot->active = false;
    startStrike(false);
    return;
  }
  // The web edition gets here from the end of the tween that startStrike(true) began.
  strike(selectedForce, webStrikeVelocity());
}

void inputController::cancelPress() {
  targetSelected = forceSelected = boardMenuLock = false;
  selectedForce = 0;
  if (powerHintLine* line = _gameLogic->powerLine()) line->setVisible(false);
  _cueHintball->play("roll");
  _gameLogic->clearZoomFocus();
  _cueline->setVisible(true);
  _cueHintball->setVisible(true);
  if (auto sound = sounds()) sound->playFoulShotSound();
}

void inputController::playerInput(const fw::Mouse& mouse, const fw::Keys& keys) {
  const double px = mouse.x, py = mouse.y;
  // The bounds are exclusive: with the constructor's area a press at y = 40 is ignored and one at
  // y = 41 counts.
  if (mouse.justPressed() && px > boardClickArea1.x && px < boardClickArea2.x && py > boardClickArea1.y &&
      py < boardClickArea2.y) {
    targetSelected = boardMenuLock = true;
    const core::Vec2 centre = cueBallCentre();
    _thrust = {px - centre.x, py - centre.y};
    _tx = px;
    _ty = py;
    _cueHintball->play("pause");
    if (auto sound = sounds()) sound->playAction2Sound();
  }
  if (targetSelected && mouse.pressed()) {
    _cueline->setVisible(false);
    _cueHintball->setVisible(false);
    // The drag is measured from the press point and capped: (30, 40) gives 50, (90, 120) gives 100
    // instead of 150.
    selectedForce = std::min(100.0, std::hypot(px - _tx, py - _ty));
    if (powerHintLine* line = _gameLogic->powerLine()) {
      line->setVisible(true);
      line->hintPoint1 = {_tx, _ty};
      line->hintPoint2 = {px, py};
    }
  }
  if (targetSelected && mouse.justReleased()) {
    // Exactly 5 still cancels. The cue needs no reset there, because the next update aims again
    // and placeAids puts it back.
    if (selectedForce > 5) {
      forceSelected = true;
      if (powerHintLine* line = _gameLogic->powerLine()) line->setVisible(false);
      startStrike(true);
    } else {
      targetSelected = forceSelected = boardMenuLock = false;
      selectedForce = 0;
      _cueHintball->play("roll");
      _cueline->setVisible(true);
      _cueHintball->setVisible(true);
      if (powerHintLine* line = _gameLogic->powerLine()) line->setVisible(false);
      if (auto sound = sounds()) sound->playFoulShotSound();
    }
    _gameLogic->clearZoomFocus();
  }
  if (keys.justReleased("ESCAPE")) cancelPress();
}
