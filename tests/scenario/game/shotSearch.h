#pragma once
// The scenario bot's look-ahead: a copy of the table's world (balls,
// cushions, pockets; the placement sensor left out) on which a strike is
// played to its end, stepped as the play state steps the real one. The copy
// misses what Box2D keeps to itself (sleep timers, cached contacts), so it
// foresees a shot closely, not exactly; the bot keeps to shots whose outcome
// holds for nearby strengths too.
#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <vector>

#include "shell/EventNames.h"
#include "table/bodyTag.h"

namespace gametest {

struct Outcome {
  std::vector<int> pocketed;  // object balls, in the order they dropped
  bool cueDown = false;
  int firstTouch = -1;         // the first ball the cue ball met; -1: none
  std::map<int, b2Vec2> rest;  // where the balls left stop (metres)

  bool down(int id) const { return std::find(pocketed.begin(), pocketed.end(), id) != pocketed.end(); }
};

class tableCopy : public b2ContactListener {
 public:
  explicit tableCopy(const b2World& real) : world_(b2Vec2(0, 0)) {
    world_.SetAllowSleeping(true);
    world_.SetContactListener(this);
    for (const b2Body* b = real.GetBodyList(); b; b = b->GetNext()) copy(*b);
  }
  tableCopy(const tableCopy&) = delete;
  tableCopy& operator=(const tableCopy&) = delete;

  // The cue ball struck with `velocity` (m/s), played until every ball rests
  // (at most `seconds`).
  Outcome strike(b2Vec2 velocity, double seconds = 25) {
    if (b2Body* cue = ballBody(0)) {
      cue->SetAwake(true);
      cue->SetLinearVelocity(velocity);
    }
    for (int i = 0; i < int(seconds * 60); ++i) {
      world_.Step(1.0f / 60, 10, 10);
      for (b2Body* b : dropped_) {
        balls_.erase(b);
        world_.DestroyBody(b);
      }
      dropped_.clear();
      if (resting()) break;
    }
    for (const auto& [body, id] : balls_) out_.rest[id] = body->GetPosition();
    return out_;
  }

 private:
  enum class kind { ball, pocket, other };

  void copy(const b2Body& b) {
    const bodyTag* tag = tagOf(&b);
    kind k = kind::other;
    if (tag && tag->type == bodyStatus::ball) {
      if (tag->_status == bodyStatus::pocketed) return;
      k = kind::ball;
    } else if (tag && tag->type == bodyStatus::pocket) {
      k = kind::pocket;
    } else if (tag && tag->type == bodyStatus::cueBallSensor) {
      return;
    }
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.bullet = b.IsBullet();
    def.awake = b.IsAwake();
    def.allowSleep = b.IsSleepingAllowed();
    def.fixedRotation = b.IsFixedRotation();
    def.enabled = b.IsEnabled();
    b2Body* copyBody = world_.CreateBody(&def);
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copyBody->CreateFixture(&fd);
    }
    if (k == kind::ball) balls_[copyBody] = tag->id;
    if (k == kind::pocket) pockets_.push_back(copyBody);
  }

  b2Body* ballBody(int id) const {
    for (const auto& [body, ballId] : balls_) {
      if (ballId == id) return body;
    }
    return nullptr;
  }
  bool isPocket(const b2Body* b) const { return std::find(pockets_.begin(), pockets_.end(), b) != pockets_.end(); }

  bool resting() const {
    for (const auto& [body, id] : balls_) {
      if (body->IsAwake()) return false;
    }
    return true;
  }

  void BeginContact(b2Contact* contact) override {
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    const bool ballA = balls_.count(a) > 0, ballB = balls_.count(b) > 0;
    if ((ballA && isPocket(b)) || (ballB && isPocket(a))) {
      b2Body* ball = ballA ? a : b;
      if (std::find(dropped_.begin(), dropped_.end(), ball) != dropped_.end()) return;
      dropped_.push_back(ball);
      const int id = balls_.at(ball);
      if (id == 0) {
        out_.cueDown = true;
      } else {
        out_.pocketed.push_back(id);
      }
      return;
    }
    if (ballA && ballB && out_.firstTouch < 0) {
      const int idA = balls_.at(a), idB = balls_.at(b);
      if (idA == 0) out_.firstTouch = idB;
      if (idB == 0) out_.firstTouch = idA;
    }
  }

  b2World world_;
  std::map<b2Body*, int> balls_;
  std::vector<b2Body*> pockets_;
  std::vector<b2Body*> dropped_;
  Outcome out_;
};

}  // namespace gametest
