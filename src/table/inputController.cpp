/*
 * Carries a shot from the aim through the strike to the cue's return, for both editions. The
 * body's angle links the steps: turnToward sets it, castRays and placeAids read it, and pullBack
 * slides the cue back along it. placeAids keeps the free run in _dist and the cue's rest place in
 * _zTweenX and _zTweenY. startStrike tweens the cue to that place, and the tween's end leads to
 * strike, which sets the ball moving. Later setCuePosition brings the cue back and ends in
 * setBoardPlayerHandReady, which opens the next turn.
 */
#include "table/inputController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fw/Game.h"
#include "rt/Stage.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "table/gameContext.h"
#include "table/physicsWorld.h"
#include "table/tableKeys.h"
#include "tween/Manager.h"

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

// Keeps the nearest fixture a ray meets and shortens the ray to it.
class NearestHit : public b2RayCastCallback {
 public:
  // Box2D reports fixtures in no order of distance, hence the minimum. No fixture is filtered out,
  // so a sensor such as a pocket's counts as a hit too.
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
    nearest = std::min(nearest, double(fraction));
    return fraction;
  }
  // A fraction of the ray's length; 1 means nothing was met.
  double nearest = 1;
};

}  // namespace

inputController::inputController(gameContext& context, ballPtr _pcueball, cuePtr _pcue, cueHintLinePtr _pcueline,
                                 cueHintBallPtr _pcueHintball, std::unique_ptr<gameLogic> _pgameLogic)
    : _gameLogic(std::move(_pgameLogic)),
      _cue(std::move(_pcue)),
      _cueline(std::move(_pcueline)),
      _cueHintball(std::move(_pcueHintball)),
      context_(context),
      game_(context.game),
      device_(table::onDevice()),
      scale_(table::physScale()),
      radius_(table::radius()) {
  // Built from the object's address, so two controllers alive at once never share a key.
  listenerKey_ = "inputController@" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  setCueBallPear(std::move(_pcueball));
  setBoardPlayerHandReady();
  _cueline->alpha = 0.8;
  _cueHintball->alpha = 0.8;
  lambda = {1, 1, 1};
  if (device_) {
    adjustHints(300, 300);
    stage_ = &game_.stage();
    displayAlive_ = game_.gameObject();
    stage_->addEventListener(rt::EventType::MouseDown, listenerKey_, [this](const rt::Event& e) { mouseDownEvent(e); });
  } else {
    boardClickArea1 = {0, 40};
    boardClickArea2 = {640, 375};
  }
}

std::shared_ptr<soundManager> inputController::sounds() const { return context_.sounds(); }

inputController::~inputController() {
  // The web edition never sets stage_. With the display gone, stage_ would point at a dead object,
  // so the token is asked first. The move and release handlers are still there if the controller
  // goes in the middle of a drag.
  if (!stage_ || displayAlive_.expired()) return;
  stage_->removeEventListener(rt::EventType::MouseDown, listenerKey_);
  stage_->removeEventListener(rt::EventType::MouseMove, listenerKey_);
  stage_->removeEventListener(rt::EventType::MouseUp, listenerKey_);
}

void inputController::setCueBallPear(ballPtr _pcueball) {
  _cueball = std::move(_pcueball);
  _cueline->setFromObject(_cueball);
}

core::Vec2 inputController::cueBallCorner() const {
  // A ball just made (a re-spot) has its body where it belongs, but its
  // picture follows the body only at its first update: place by the body.
  if (const b2Body* body = cueBody()) {
    // Metres to pixels, then centre to corner: a body at (10, 5) with scale 30 and a picture 26
    // wide and high gives (287, 137).
    const b2Vec2 c = body->GetPosition();
    return {c.x * scale_ - _cueball->width / 2, c.y * scale_ - _cueball->height / 2};
  }
  return {_cueball->x, _cueball->y};
}

core::Vec2 inputController::cueBallCentre() const {
  // From the body too: after a re-spot the picture still sits where the ball
  // was made until its first update, and a shot aimed from there goes astray.
  const core::Vec2 corner = cueBallCorner();
  return {corner.x + _cueball->width / 2, corner.y + _cueball->height / 2};
}

// Fills lambda with the free fraction of three rays: one from the body's centre and one near each
// edge, so an obstacle that only the ball's side would touch is found too. The points are local to
// the body, so GetWorldPoint turns them with the aim. Without a body lambda stays as it was.
void inputController::castRays() {
  // The cue ball's own world: the one its board's table lies in.
  const b2Body* body = cueBody();
  const b2World* world = body ? body->GetWorld() : nullptr;
  if (!world) return;
  const double r = radius_;
  const double ends[3][4] = {{0, 0, kRayLength, 0}, {0, r + 1, kRayLength, r}, {0, -(r - 1), kRayLength, -r}};
  for (int i = 0; i < 3; ++i) {
    const b2Vec2 from = body->GetWorldPoint(b2Vec2(float(ends[i][0] / scale_), float(ends[i][1] / scale_)));
    const b2Vec2 to = body->GetWorldPoint(b2Vec2(float(ends[i][2] / scale_), float(ends[i][3] / scale_)));
    NearestHit hit;
    world->RayCast(&hit, from, to);
    lambda[i] = hit.nearest;
  }
}

void inputController::aimToward(core::Vec2 P, bool reversed) {
  b2Body* body = cueBody();
  if (!body) return;
  // The web aims every frame and its aids trail the pointer by that frame; a
  // device aim comes once (a touch, the hand-back's re-aim), so its aids
  // follow the new aim at once instead of the last touch's.
  if (device_) turnToward(*body, P, reversed);
  placeAids(*body);
  if (!device_) turnToward(*body, P, reversed);
  // Only the fractions are reset; _dist keeps the measured run, which webStrikeVelocity divides by
  // later.
  lambda = {1, 1, 1};
  realLambda = 1;
}

// Turns the body where it stands. A ball at (320, 200) and P at (320, 300) give 90 degrees, or 270
// when reversed.
void inputController::turnToward(b2Body& body, core::Vec2 P, bool reversed) {
  const b2Vec2 centre = body.GetPosition();
  const double cx = centre.x * scale_, cy = centre.y * scale_;
  double aim = (P.x == cx && P.y == cy) ? 0.0 : std::atan2(P.y - cy, P.x - cx);
  if (reversed) aim += std::numbers::pi;
  body.SetTransform(centre, float(aim));
}

void inputController::placeAids(const b2Body& body) {
  const double theta = body.GetAngle();
  castRays();
  realLambda = std::min({1.0, lambda[0], lambda[1], lambda[2]});
  _dist = kRayLength * realLambda;
  // A side ray's hit already tells how far the centre can go, so the radius is added here to
  // cancel the one taken off for the ghost ball. Fractions {0.5, 0.45, 1} with radius 13 give 288
  // + 13 = 301 and a ghost ball 288 pixels along; a centre hit at 0.5 gives 320 and 307.
  if (lambda[1] < lambda[0] || lambda[2] < lambda[0]) _dist += radius_;

  const auto [bx, by] = cueBallCorner();
  _cueHintball->x = bx + (_dist - radius_) * std::cos(theta);
  _cueHintball->y = by + (_dist - radius_) * std::sin(theta);
  if (_dist != 0) _cueline->_setWidth(_dist);
  _cueline->x = bx + _cueball->width;
  _cueline->y = by + _cueball->height / 2;
  _zTweenX = bx - cue::kWidth;
  _zTweenY = by + cue::kHeight / 2;
  _cue->x = _zTweenX;
  _cue->y = _zTweenY;
  _zTweenAngle = theta * kDeg;
  _cue->angle = _zTweenAngle;
  _cueline->angle = _zTweenAngle;
}

// Places the cue `power` pixels behind its rest place, against the aim. It starts from the ball's
// corner each time, so calls in successive frames do not add up. _zTweenX and _zTweenY stay put as
// the strike's target.
void inputController::pullBack(double power) {
  const b2Body* body = cueBody();
  if (!body) return;
  const double theta = body->GetAngle();
  const auto [bx, by] = cueBallCorner();
  _cue->x = bx - power * std::cos(theta) - cue::kWidth;
  _cue->y = by - power * std::sin(theta) + cue::kHeight / 2;
}

void inputController::cueAniSelectShotPower() { pullBack(device_ ? keys::cueShotForce.get() : selectedForce); }

void inputController::startStrike(bool webStrike) {
  // The phase changes before the tween starts, so shotUnderway() already refuses a new aim during
  // the cue's run.
  _gameLogic->phase().startStrike();
  game_.tweens().to(
      tween::Target::of(_cue), {{tween::number("x", _cue->x), _zTweenX}, {tween::number("y", _cue->y), _zTweenY}},
      {.duration = kStrikeSeconds, .ease = tween::Ease::ElasticIn, .onComplete = life_.guard([this, webStrike] {
         // The device must pass false: there shot() itself calls startStrike, so it would start
         // the run again instead of striking.
         if (webStrike) {
           shot();
         } else {
           executeShot();
         }
       })});
  _gameLogic->pauseTimeBar();
  _gameLogic->setScoreTimeBonus(_gameLogic->timeBarBonus());
}

// Both editions end here, each with its own velocity. The power goes to the sound only.
void inputController::strike(double power, core::Vec2 velocity) {
  if (auto sound = sounds()) sound->playCueShotSound(power, _cueball->x);
  boardMenuLock = false;
  _cueline->setVisible(false);
  _cueHintball->setVisible(false);
  if (b2Body* body = cueBody()) {
    body->SetAwake(true);
    body->SetLinearVelocity(b2Vec2(float(velocity.x), float(velocity.y)));
  }
  _gameLogic->phase().strike();
  game_.tweens().to(tween::Target::of(_cue), {{tween::number("alpha", _cue->alpha), 0.0}},
                    {.duration = 0.5, .delay = 0.5});
  // The power came in by value, so clearing the field here does not touch this shot.
  if (!device_) selectedForce = 0;
  keys::timer.set(double(game_.clock().millis()));
  _gameLogic->addShotTaken();
}

// Puts the cue and the line at the ball's present place, then turns the cue and fades it in over
// half a second. The turn is handed over only when that tween ends.
void inputController::setCuePosition() {
  const auto [bx, by] = cueBallCorner();
  _zTweenX = bx - cue::kWidth;
  _zTweenY = by + cue::kHeight / 2;
  _cue->x = _zTweenX;
  _cue->y = _zTweenY;
  _cueline->x = bx + _cueball->width;
  _cueline->y = by + _cueball->height / 2;
  if (b2Body* body = cueBody()) {
    // Web: back to the pointer. Device: to the aim the board has just set
    // (the last touch was SHOOT's).
    double aim = body->GetAngle();
    if (!device_) {
      const fw::Mouse& mouse = game_.mouse();
      const b2Vec2 centre = body->GetPosition();
      const double cx = centre.x * scale_, cy = centre.y * scale_;
      aim = (mouse.x == cx && mouse.y == cy) ? 0.0 : std::atan2(mouse.y - cy, mouse.x - cx);
      body->SetTransform(centre, float(aim));
    }
    // Without a body the last angle is kept.
    _zTweenAngle = aim * kDeg;
  }
  _cueline->angle = _zTweenAngle;
  game_.tweens().to(tween::Target::of(_cue),
                    {{tween::number("angle", _cue->angle), _zTweenAngle}, {tween::number("alpha", _cue->alpha), 1.0}},
                    {.duration = 0.5, .ease = tween::Ease::QuadOut, .onComplete = life_.guard([this] {
                       setBoardPlayerHandReady();
                     })});
}

void inputController::setBoardPlayerHandReady() {
  _cueline->setVisible(true);
  _cueHintball->setVisible(true);
  _gameLogic->phase().swingEnded();
  // While both flags are set the web update neither aims nor reads a press, even after the phase
  // has left rolling; clearing them here gives the pointer back.
  if (!device_) targetSelected = forceSelected = false;
  _cueHintball->play("roll");
}
