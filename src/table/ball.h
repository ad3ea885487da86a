#pragma once
// One ball on the table: a rolling-pattern sprite that follows its dynamic
// circle body, with a colour disc under it, a highlight above all balls and a
// shadow below them, each in the board's layer given at construction.
//
// Placement: a ball made at (X, Y) has its body's centre at (X + r, Y + r/2);
// from its first update its picture's top-left corner is the centre - (r, r).
// To centre a ball on (sx, sy) pass (sx - r, sy - r/2).
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "fw/Game.h"
#include "fw/Group.h"
#include "fw/Sprite.h"
#include "shell/DispatcherObject.h"
#include "shell/LifeToken.h"
#include "table/bodyTag.h"
#include "table/contactRecord.h"

class physicsWorld;
class gameContext;

class ball : public fw::Sprite, public std::enable_shared_from_this<ball> {
 public:
  static constexpr int kStripPictures = 46;
  // A strip holds the rolls of its parity's eight ids one after another, so a
  // ball's own roll (its number on the spot) starts at this picture.
  static constexpr int firstStripPicture(int id) { return (id / 2) * kStripPictures; }
  static constexpr std::size_t kContactsReserved = 64;

  // The game's context gives the world the body lives in, the channel the
  // ball hears "handlePocketed" on, the pictures and the first rolling frame.
  ball(gameContext& context, int _id, double X, double Y, double Radius, fw::GroupPtr pParent,
       fw::GroupPtr _pShadeLayer, fw::GroupPtr _pShadowLayer);
  ~ball() override;

  int id;
  b2Body* _obj = nullptr;  // null once the body has been removed (or its world is gone)
  // The board's layers the ball's pictures sit in. Weak: a layer holds the ball
  // (the board adds it), so a strong link back would keep both alive for ever.
  std::weak_ptr<fw::Group> _parent, _shadeLayer, _shadowLayer;
  fw::SpritePtr _shadeHandler, _shadowHandler, _tintHandler;
  std::vector<contactRecord> _contactList;
  fw::Animation* _rollAnimation = nullptr;
  bool dead = false;
  double _friction = 0, _restitution = 0.7, _density = 0.1;

  void createBody(const fw::GroupPtr& _pShadeLayer, const fw::GroupPtr& _pShadowLayer);
  void addSkin(int _id);
  void pocketBall(const DispatchedEvent& event);
  void update(fw::Frame& frame) override;
  void removeMe();

  b2Body* getPhysBody() const { return worldAlive() ? _obj : nullptr; }
  std::vector<contactRecord>& getContacts() { return _contactList; }
  void purgeContacts() { _contactList.clear(); }
  fw::Animation* getAnimationByName(const std::string& name) { return fw::Sprite::getAnimationByName(name); }

  bodyTag& tag() { return tag_; }
  const bodyTag& tag() const { return tag_; }
  double radius() const { return _radius; }
  // The body's centre in canvas pixels (the picture's centre once placed).
  b2Vec2 centrePx() const;
  // Whether the world this ball's body lives in is still there.
  bool worldAlive() const { return !world_.expired(); }
  // How many times this ball has taken its body out of the world (0 or 1).
  int bodyRemovals() const { return bodyRemovals_; }

 private:
  void placeShadow();
  // Drops the body pointer when the world it lives in is gone.
  bool bodyAlive();
  void destroyBody();
  fw::Game& game_;
  bool device_;  // the device edition's skins
  double _radius;
  double scale_;
  std::weak_ptr<physicsWorld> world_;
  ListenerObject listener_;
  bodyTag tag_;
  LifeToken life_;  // handlers check it
  int bodyRemovals_ = 0;
};
using ballPtr = std::shared_ptr<ball>;
