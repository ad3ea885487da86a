/*
 * Takes a pocketed ball out of play on the screen, once an event names this pocket. The
 * constructor sets up the sensor body, the picture and the listener. pocketBall then draws the
 * ball to the pocket's middle, and the end of that tween calls pocketBallRollAni, whose own end
 * has the ball remove itself. Both tweens hold their objects weakly, so a ball or pocket that goes
 * early just ends the chain.
 */
#include "table/pocket.h"

#include <cmath>
#include <numbers>

#include "shell/EventNames.h"
#include "shell/Keys.h"
#include "table/ball.h"
#include "table/contactRecord.h"
#include "table/gameContext.h"
#include "table/physicsWorld.h"
#include "table/tableKeys.h"
#include "tween/Manager.h"

pocket::pocket(gameContext& context, int _id, double _posx, double _posy)
    : id(_id),
      x(_posx),
      y(_posy),
      game_(context.game),
      listener_(""),
      tag_(_id, bodyStatus::pocket, this, bodyStatus::none) {
  // The callback holds a bare `this`, so it asks the life token first; the destructor ends that
  // token before any member goes.
  listener_.addDispatcher(context.contacts(), events::handlePocketed,
                          [this, life = life_.watch()](const DispatchedEvent& e) {
                            if (life.alive()) pocketBall(e);
                          });
  const double scale = table::physScale();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(float(x / scale), float(y / scale));
  // The tag has to be on the definition before CreateBody, which reads the definition once.
  tag_.attachTo(def);
  body_ = context.physics().CreateBody(&def);
  b2CircleShape circle;
  // With the default radius and scale this is (13 - 7) / 30 = 0.2 m; the radius must stay above 7
  // pixels.
  circle.m_radius = float((table::radius() - 7) / scale);
  b2FixtureDef fix;
  fix.shape = &circle;
  fix.isSensor = true;
  body_->CreateFixture(&fix);

  ImgPocketSkin = std::make_shared<fw::Sprite>();
  ImgPocketSkin->loadGraphic(game_.assets().texture("pocket.png"));
  // A picture without a width counts as 52 by 52, so the centring below still works.
  if (ImgPocketSkin->width == 0) ImgPocketSkin->width = ImgPocketSkin->height = 52;
  ImgPocketSkin->antialiasing = keys::antialiasing.on();
  ImgPocketSkin->x = x - ImgPocketSkin->width / 2;
  ImgPocketSkin->y = y - ImgPocketSkin->height / 2;
  add(ImgPocketSkin);
}

pocket::~pocket() { life_.end(); }

void pocket::pocketBall(const DispatchedEvent& event) {
  if (!event.source) return;
  auto record = event.source->getParam().object<pocketingRecord>();
  // Several pockets can hear the same channel; the id picks the one meant.
  if (!record || !record->pocketHandler || record->pocketHandler->id != id || !record->ballHandler) return;
  std::shared_ptr<ball> b = record->ballHandler;
  add(b);
  add(b->_tintHandler);
  add(b->_shadeHandler);
  const double r = table::radius();
  // Needs a pocket owned by a shared_ptr; otherwise `self` is empty and the roll never starts.
  std::weak_ptr<pocket> self = weak_from_this();
  std::weak_ptr<ball> weakBall = b;
  game_.tweens().to(
      tween::Target::of(b),
      {{tween::number("x", b->x), x - r}, {tween::number("y", b->y), y - r}, {tween::number("alpha", b->alpha), 0.6}},
      {.duration = 0.1, .ease = tween::Ease::QuadOut, .onComplete = [self, weakBall] {
         auto p = self.lock();
         auto theBall = weakBall.lock();
         if (p && theBall) p->pocketBallRollAni(theBall);
       }});
}

void pocket::pocketBallRollAni(const std::shared_ptr<ball>& _theBall) {
  // Degrees to radians, with y down: an angle of 90 rolls the ball towards y + 80.
  const double a = angle * std::numbers::pi / 180;
  std::weak_ptr<ball> weakBall = _theBall;
  game_.tweens().to(tween::Target::of(_theBall),
                    {{tween::number("x", _theBall->x), x + kRollAwayPx * std::cos(a)},
                     {tween::number("y", _theBall->y), y + kRollAwayPx * std::sin(a)}},
                    {.duration = 0.6, .ease = tween::Ease::QuadOut, .onComplete = [weakBall] {
                       if (auto theBall = weakBall.lock()) theBall->removeMe();
                     }});
}
