// The device edition's touch input: a touch aims (away from the touch with
// "Use cue to aim"), its release shows SHOOT and sets the power gauge
// sweeping, SHOOT strikes with the gauge's value.
#include <cmath>
#include <numbers>

#include "fw/Game.h"
#include "rt/Stage.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "table/inputController.h"
#include "table/tableKeys.h"

namespace {

// A scale not yet written or not positive counts as 1, which keeps the divisions below finite.
double deviceScale() {
  const double s = keys::deviceScale.get();
  return s > 0 ? s : 1;
}

}  // namespace

// Takes a point before scaling and divides by the scale itself: 600 at scale 2 aims at 300.
void inputController::adjustHints(double theX, double theY) {
  const double s = deviceScale();
  aimToward({theX / s, theY / s}, keys::inputTouchCue.on());
}

// Keeps the strike's direction as a unit vector. With scale 1, a ball at (100, 100) and a point at
// (400, 500) give (300, 400) / 500 = (0.6, 0.8). It must be called with the same point as
// adjustHints, or the ball leaves along another line than the cue shows.
void inputController::setThrustVector(double _x, double _y) {
  const double s = deviceScale();
  const core::Vec2 centre = cueBallCentre();
  const double dx = _x / s - centre.x, dy = _y / s - centre.y;
  const double length = std::hypot(dx, dy);
  // A point on the ball's centre gives no direction: the last one stays.
  if (!(length > 0) || !std::isfinite(length)) return;
  _thrust = {dx / length, dy / length};
  // Matches the half turn adjustHints asks for under the same key.
  if (keys::inputTouchCue.on()) _thrust = {-_thrust.x, -_thrust.y};
}

// Runs when the cue's tween ends. As _thrust has length 1, the speed equals the force, whatever
// the hint distance.
void inputController::executeShot() {
  const double force = keys::cueShotForce.get();
  strike(force, {_thrust.x * force, _thrust.y * force});
}

// Gives the point in two forms: q is relative to the game's object but unscaled, the result is
// divided by the scale. Handlers pass q to adjustHints and setThrustVector, since these divide by
// the scale themselves; hit tests on buttons use the result.
core::Vec2 inputController::toCanvas(const rt::Event& e, core::Vec2* q) const {
  const auto& object = *game_.gameObject();
  *q = {e.stageX - object.x, e.stageY - object.y};
  const double s = deviceScale();
  return {q->x / s, q->y / s};
}

void inputController::listenToDrag(bool on) {
  if (!stage_) return;
  if (on) {
    stage_->addEventListener(rt::EventType::MouseMove, listenerKey_, [this](const rt::Event& e) { mouseMoveEvent(e); });
    stage_->addEventListener(rt::EventType::MouseUp, listenerKey_, [this](const rt::Event& e) { mouseUpEvent(e); });
  } else {
    stage_->removeEventListener(rt::EventType::MouseMove, listenerKey_);
    stage_->removeEventListener(rt::EventType::MouseUp, listenerKey_);
  }
}

void inputController::mouseDownEvent(const rt::Event& e) {
  core::Vec2 q;
  const core::Vec2 c = toCanvas(e, &q);
  // A refused press adds no drag listeners, so the move and release handlers need no such test
  // before they aim.
  if (!inputModeON || shotUnderway() || _gameLogic->onHudButton(c.x, c.y)) return;
  fw::Button* shoot = _gameLogic->shootButton();
  // A press on a visible SHOOT belongs to the button and must not turn the aim.
  if (shoot && shoot->visible && shoot->overlapsPoint(c.x, c.y)) return;
  adjustHints(q.x, q.y);
  setThrustVector(q.x, q.y);
  if (shoot) {
    shoot->active = false;
    shoot->visible = false;
  }
  if (cueInputForce* gauge = _gameLogic->gauge()) {
    gauge->pause();
    gauge->fadeOut(0.5);
  }
  listenToDrag(true);
}

void inputController::mouseMoveEvent(const rt::Event& e) {
  core::Vec2 q;
  toCanvas(e, &q);
  adjustHints(q.x, q.y);
  setThrustVector(q.x, q.y);
}

void inputController::mouseUpEvent(const rt::Event& e) {
  core::Vec2 q;
  toCanvas(e, &q);
  adjustHints(q.x, q.y);
  setThrustVector(q.x, q.y);
  // A pause or a strike begun during the drag keeps SHOOT and the gauge as they are, yet the
  // drag's listeners still come off below.
  if (!table::gamePaused() && !shotUnderway()) {
    if (fw::Button* shoot = _gameLogic->shootButton()) {
      shoot->active = true;
      shoot->visible = true;
    }
    if (cueInputForce* gauge = _gameLogic->gauge()) {
      // A gauge paused by the press goes on; one not yet active is started.
      if (gauge->_active) {
        gauge->resume();
      } else {
        gauge->play();
      }
      gauge->fadeIn(0.5);
    }
  }
  listenToDrag(false);
}
