#pragma once
// One pocket: a static sensor circle of radius r - 7 at the pocket point and
// the pocket picture. When "handlePocketed" names it, it takes the ball in and
// rolls it away under the table picture, then the ball removes itself.
#include <box2d/box2d.h>

#include <memory>

#include "fw/Game.h"
#include "fw/Group.h"
#include "fw/Sprite.h"
#include "shell/DispatcherObject.h"
#include "shell/LifeToken.h"
#include "table/bodyTag.h"

class ball;
class gameContext;

class pocket : public fw::Group, public std::enable_shared_from_this<pocket> {
 public:
  static constexpr double kRollAwayPx = 80;

  // The game's context gives the world of the sensor, the channel the pocket
  // hears "handlePocketed" on, the picture and the tweens that roll a pocketed ball away.
  pocket(gameContext& context, int _id, double _posx, double _posy);
  ~pocket() override;

  int id;
  double x, y;
  double angle = 0;  // degrees, y down: where a pocketed ball rolls away
  fw::SpritePtr ImgPocketSkin;

  void pocketBall(const DispatchedEvent& event);
  void pocketBallRollAni(const std::shared_ptr<ball>& _theBall);

  b2Body* body() const { return body_; }
  bodyTag& tag() { return tag_; }

 private:
  fw::Game& game_;
  ListenerObject listener_;
  bodyTag tag_;
  b2Body* body_ = nullptr;
  LifeToken life_;
};
using pocketPtr = std::shared_ptr<pocket>;
