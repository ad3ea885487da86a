#pragma once
// The shot input: aims the cue ball's body (its angle is the aim), measures
// the free run along the aim with three ray casts, places the ghost ball, the
// aiming line and the cue, plays the pull-back and the 0.5 s strike, strikes,
// and swings the cue back after the board has judged the shot.
//
// Web: read from the framework mouse and keys in update (inputControllerWeb.cpp).
// Device: press/move/release events of the stage, the SHOOT button and the
// power gauge (inputControllerDevice.cpp).
//
// It takes the game from its constructor: the tweens, the pointer, the clock
// and (device) the stage it listens to.
#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <string>

#include "core/Geometry.h"
#include "fw/Basic.h"
#include "fw/Game.h"
#include "fw/Input.h"
#include "rt/DisplayObject.h"
#include "shell/LifeToken.h"
#include "table/ball.h"
#include "table/cue.h"
#include "table/cueHintBall.h"
#include "table/cueHintLine.h"
#include "table/gameLogic.h"

class gameContext;
class soundManager;

class inputController : public fw::Basic {
 public:
  static constexpr double kRayLength = 640;
  static constexpr double kStrikeSeconds = 0.5;

  // The context gives the framework (tweens, pointer, clock, stage) and the sounds; it outlives the controller.
  inputController(gameContext& context, ballPtr _pcueball, cuePtr _pcue, cueHintLinePtr _pcueline,
                  cueHintBallPtr _pcueHintball, std::unique_ptr<gameLogic> _pgameLogic);
  ~inputController() override;

  std::unique_ptr<gameLogic> _gameLogic;
  ballPtr _cueball;
  cuePtr _cue;
  cueHintLinePtr _cueline;
  cueHintBallPtr _cueHintball;
  std::array<double, 3> lambda{1, 1, 1};
  double realLambda = 1;
  double _dist = 0;
  double _zTweenX = 0, _zTweenY = 0, _zTweenAngle = 0;
  core::Vec2 _thrust{1, 0};
  bool boardMenuLock = false;

  // Web.
  bool targetSelected = false, forceSelected = false;
  double selectedForce = 0;
  double _tx = 0, _ty = 0;
  core::Vec2 boardClickArea1{0, 40}, boardClickArea2{640, 375};
  // Device.
  bool inputModeON = false;

  // From the start of the strike until the board has judged the shot: no aim,
  // SHOOT or hand-back of touches while it is true, in any board. The board's
  // phase says it (striking or rolling).
  bool shotUnderway() const { return _gameLogic->phase().underway(); }

  void update(fw::Frame& frame) override;

  // Web: the aim update toward the framework pointer.
  void adjustHints();
  // Device: toward the canvas point (theX, theY) / `deviceScale`.
  void adjustHints(double theX, double theY);
  void setThrustVector(double _x, double _y);
  void cueAniSelectShotPower();
  // Web: the strike itself. Device: starts the strike with the gauge's value.
  void shot();
  void executeShot();
  void setCuePosition();
  void setBoardPlayerHandReady();
  void setCueBallPear(ballPtr _pcueball);

  void playerInput(const fw::Mouse& mouse, const fw::Keys& keys);
  void mouseDownEvent(const rt::Event& e);
  void mouseMoveEvent(const rt::Event& e);
  void mouseUpEvent(const rt::Event& e);

  // The velocity of the web strike for the current thrust, power and hint
  // distance, in metres per second (finite: a zero hint distance counts as one pixel).
  core::Vec2 webStrikeVelocity() const;
  bool device() const { return device_; }
  // The cue ball's body, read from the ball each time: a pocketing takes it
  // out of the world, and a copy kept here would then point at freed memory.
  b2Body* cueBody() const { return _cueball ? _cueball->getPhysBody() : nullptr; }

 private:
  // The shared aim update toward P in canvas pixels; `reversed` adds pi.
  void aimToward(core::Vec2 P, bool reversed);
  void turnToward(b2Body& body, core::Vec2 P, bool reversed);
  // The ray casts, the ghost ball, the aiming line and the cue for the body's angle.
  void placeAids(const b2Body& body);
  void castRays();
  void pullBack(double power);
  void startStrike(bool webStrike);
  void strike(double power, core::Vec2 velocity);
  core::Vec2 cueBallCentre() const;  // the ball's centre by its body, in canvas pixels
  core::Vec2 cueBallCorner() const;  // where the picture's corner belongs: by the body
  core::Vec2 toCanvas(const rt::Event& e, core::Vec2* q) const;
  void listenToDrag(bool on);
  void cancelPress();

  std::shared_ptr<soundManager> sounds() const;
  gameContext& context_;
  fw::Game& game_;
  bool device_;
  double scale_, radius_;
  std::string listenerKey_;
  // The stage we listen to, and a token that dies with the display (at exit
  // the stage goes before the states).
  rt::DisplayObjectContainer* stage_ = nullptr;
  std::weak_ptr<rt::DisplayObject> displayAlive_;
  // The tween callbacks hold it weakly: a controller gone before its strike
  // or swing-back ends is not called.
  LifeToken life_;
};
using inputControllerPtr = std::shared_ptr<inputController>;
