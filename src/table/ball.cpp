/*
 * Ties one physics body to four pictures: the rolling strip, which is the ball sprite itself, and
 * a shadow, a tint and a shade placed in layers given by the caller. The body leads: each unpaused
 * update() turns its position into pixels and moves the pictures after it. A pocketing event only
 * marks the tag, and the following unpaused update() destroys the body, outside the world's step,
 * where Box2D allows it. The pictures stay until removeMe() kills them.
 */
#include "table/ball.h"

#include <cmath>
#include <numbers>

#include "core/Log.h"
#include "shell/EventNames.h"
#include "shell/Keys.h"
#include "table/gameContext.h"
#include "table/physicsWorld.h"
#include "table/tableKeys.h"

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

// The sheet supplies the shadow, tint and shade pictures; the strips hold the rolling pictures for
// even and odd ids.
struct Skins {
  const char* sheet;
  const char* evenStrip;
  const char* oddStrip;
};

// Survival keeps the classic strips on the champions sheet; the web's second
// table has its own strips.
Skins skinsFor(bool device, bool secondTable) {
  if (!secondTable) return {"ballSkin.png", "ballRollSkin.png", "ballRollSkin1.png"};
  if (device) return {"ballSkin2.png", "ballRollSkin.png", "ballRollSkin1.png"};
  return {"ballSkin2.png", "ballRollSkin1b2.png", "ballRollSkin2b2.png"};
}

fw::SpritePtr sheetPicture(fw::Assets& assets, const std::string& name, int frameSize, int frame, bool smooth) {
  auto s = std::make_shared<fw::Sprite>();
  s->loadGraphic(assets.texture(name), true, frameSize, frameSize);
  s->setFrame(frame);
  s->antialiasing = smooth;
  return s;
}

}  // namespace

ball::ball(gameContext& context, int _id, double X, double Y, double Radius, fw::GroupPtr pParent,
           fw::GroupPtr _pShadeLayer, fw::GroupPtr _pShadowLayer)
    : id(_id),
      game_(context.game),
      device_(context.device()),
      _radius(Radius),
      scale_(table::physScale()),
      world_(context.world),
      listener_(""),
      tag_(_id, bodyStatus::ball, this, bodyStatus::live) {
  // The life watch makes the handler ignore an event delivered after the destructor has ended
  // life_.
  listener_.addDispatcher(context.contacts(), events::handlePocketed,
                          [this, life = life_.watch()](const DispatchedEvent& e) {
                            if (life.alive()) pocketBall(e);
                          });
  _parent = std::move(pParent);
  // Smoothing and position are set before createBody(), which copies them to the other pictures.
  antialiasing = keys::antialiasing.on();
  x = X;
  y = Y;
  // Room for a busy shot's contacts, so the physics step seldom grows the
  // list (emptied, not shrunk, at each shot's end).
  _contactList.reserve(kContactsReserved);
  createBody(_pShadeLayer, _pShadowLayer);
}

ball::~ball() {
  life_.end();
  // A ball discarded while its world lives takes its body (which points at our
  // tag) out; when the world went first with its play state, the body went with it.
  destroyBody();
}

// Call this before using _obj: a destroyed world has freed its bodies, so the pointer is cleared
// once the world has expired.
bool ball::bodyAlive() {
  if (_obj && world_.expired()) _obj = nullptr;
  return _obj != nullptr;
}

// Clearing _obj makes a second call do nothing, so both update() and the destructor may call it.
void ball::destroyBody() {
  auto world = world_.lock();
  if (world && _obj) world->DestroyBody(_obj);
  _obj = nullptr;
}

void ball::createBody(const fw::GroupPtr& _pShadeLayer, const fw::GroupPtr& _pShadowLayer) {
  _shadeLayer = _pShadeLayer;
  _shadowLayer = _pShadowLayer;
  const int size = int(std::lround(2 * table::radius()));
  const Skins skins = skinsFor(device_, keys::boardMode.on());

  _shadowHandler = sheetPicture(game_.assets(), skins.sheet, size, 1, antialiasing);
  _shadowHandler->blend = gfx::Blend::Multiply;
  _shadowHandler->alpha = 0.7;
  _shadowHandler->x = x;
  _shadowHandler->y = y;
  if (auto layer = _shadowLayer.lock()) layer->add(_shadowHandler);

  _tintHandler = sheetPicture(game_.assets(), skins.sheet, size, 0, antialiasing);
  _tintHandler->x = x;
  _tintHandler->y = y;
  if (auto layer = _parent.lock()) layer->add(_tintHandler);

  _shadeHandler = sheetPicture(game_.assets(), skins.sheet, size, 0, antialiasing);
  _shadeHandler->x = x;
  _shadeHandler->y = y;
  if (auto layer = _shadeLayer.lock()) layer->add(_shadeHandler);

  addSkin(id);

  const int first = firstStripPicture(id);
  std::vector<int> roll;
  for (int i = 0; i < kStripPictures; ++i) roll.push_back(first + i);
  // Thirty repeats of the first picture follow the full turn, so the strip rests on it before the
  // next turn.
  roll.insert(roll.end(), 30, first);
  addAnimation("roll", roll, 60, true);
  play("roll");
  halt();
  // Balls start on random pictures so that they don't look alike. The minimum keeps the index
  // inside the strip even if next() returned 1.
  setFrame(first + std::min(kStripPictures - 1, int(game_.random().next() * kStripPictures)));
  _rollAnimation = getAnimationByName("roll");
  alpha = 1;

  b2BodyDef def;
  def.type = b2_dynamicBody;
  // Bullet bodies get continuous collision against other moving bodies, so a fast ball can't pass
  // through another between steps.
  def.bullet = true;
  def.position.Set(float((x + _radius) / scale_), float((y + _radius / 2) / scale_));
  def.angle = 0;
  def.linearDamping = 1.5f;
  def.angularDamping = 2.0f;
  def.awake = false;
  tag_.attachTo(def);
  b2CircleShape circle;
  circle.m_radius = float(_radius / scale_);
  b2FixtureDef fix;
  fix.shape = &circle;
  fix.density = float(_density);
  fix.friction = float(_friction);
  fix.restitution = float(_restitution);
  fix.filter.categoryBits = 2;
  fix.filter.maskBits = 0xFFFF;
  fix.isSensor = false;
  // The context that made us holds the world still.
  _obj = world_.lock()->CreateBody(&def);
  _obj->CreateFixture(&fix);
  // The ball starts asleep; update() plays the roll only once something wakes the body.
  _obj->SetAwake(false);
}

void ball::addSkin(int _id) {
  const int size = int(std::lround(2 * table::radius()));
  const Skins skins = skinsFor(device_, keys::boardMode.on());
  loadGraphic(game_.assets().texture(_id % 2 == 0 ? skins.evenStrip : skins.oddStrip), true, size, size);
  // The first two sheet frames are the shade and the shadow, so tints start at 2: id 3 takes the
  // odd strip and tint frame 5.
  if (_tintHandler) _tintHandler->setFrame(_id + 2);
}

// Every ball hears every pocketing, so the id decides whose it is. Only the status changes here;
// the body stays until update().
void ball::pocketBall(const DispatchedEvent& event) {
  if (!event.source) return;
  auto record = event.source->getParam().object<pocketingRecord>();
  if (record && record->ballHandler && record->ballHandler->id == id) tag_.setUsarDataStaus(bodyStatus::pocketed);
}

b2Vec2 ball::centrePx() const {
  const b2Body* body = getPhysBody();
  // With no body left, the centre is worked out from the sprite's top-left corner.
  if (!body) return b2Vec2(float(x + _radius), float(y + _radius));
  const b2Vec2 p = body->GetPosition();
  return b2Vec2(float(p.x * scale_), float(p.y * scale_));
}

void ball::update(fw::Frame& frame) {
  if (table::gamePaused()) {
    halt();
    fw::Sprite::update(frame);
    return;
  }
  if (tag_._status == bodyStatus::pocketed) {
    // destroyBody() clears _obj, so the removal is counted once however long the ball stays
    // pocketed.
    if (bodyAlive()) {
      destroyBody();
      ++bodyRemovals_;
    }
  } else if (bodyAlive()) {
    const b2Vec2 p = _obj->GetPosition();
    // Body positions are centres in world units and sprites use top-left pixels. With a scale of
    // 30 and a radius of 10, a body at 4 gives 4 x 30 - 10 = 110.
    x = p.x * scale_ - _radius;
    y = p.y * scale_ - _radius;
    if (_obj->IsAwake()) {
      const b2Vec2 v = _obj->GetLinearVelocity();
      angle = std::atan2(v.y, v.x) * kDeg;
      play("roll");
      // The faster the ball, the shorter each picture lasts: a velocity of (3, 4) gives 0.5 / 49,
      // about 0.01 s.
      if (_rollAnimation) _rollAnimation->delay = 0.5 / (7 * std::fabs(v.x) + 7 * std::fabs(v.y));
    }
    // Turns the shade towards the coordinate origin, less 12 degrees: at (100, 100) that is -135 -
    // 12 = -147. It uses the position from the previous update, as the new one is set below.
    _shadeHandler->angle = std::atan2(-_shadeHandler->y, -_shadeHandler->x) * kDeg - 12;
  }
  // Runs for a pocketed ball too, so its pictures follow x and y when other code moves it.
  _shadeHandler->x = x;
  _shadeHandler->y = y;
  _tintHandler->x = x;
  _tintHandler->y = y;
  placeShadow();
  fw::Sprite::update(frame);
}

void ball::placeShadow() {
  if (keys::effects.on()) {
    // The shadow shifts and grows with distance from the origin: at (500, 200) it moves by (10, 4)
    // and scales by about 1.33 and 1.2.
    _shadowHandler->x = x + x / 50;
    _shadowHandler->y = y + y / 50;
    _shadowHandler->scale = {1 + x / 1500, 1 + y / 1000};
  } else {
    _shadowHandler->x = x + 5;
    _shadowHandler->y = y + 5;
  }
}

// The three extra pictures live in other groups, so killing the ball alone would leave them on the
// table. The physics body is not touched here.
void ball::removeMe() {
  _shadeHandler->kill();
  _shadowHandler->kill();
  _tintHandler->kill();
  dead = true;
  kill();
}
