#pragma once
// The game's physics world: a Box2D world without gravity in which resting
// bodies sleep, which also keeps alive the few objects that live exactly as
// long as it does (the cushion segments, whose tags its bodies point at).
//
// It is stepped through step(), which hands what the step's contacts saw to
// the game's listener once the solver is done; the engine's own Step and
// SetContactListener are not offered, so no contact goes unhanded.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "table/customContactListener.h"

class physicsWorld : public b2World {
 public:
  physicsWorld() : b2World(b2Vec2(0.0f, 0.0f)) { SetAllowSleeping(true); }
  ~physicsWorld() { SetContactListener(nullptr); }

  void step(float timeStep, int velocityIterations, int positionIterations) {
    b2World::Step(timeStep, velocityIterations, positionIterations);
    if (contacts_) contacts_->handOver();
  }
  void SetContactListener(customContactListener* listener) {
    contacts_ = listener;
    b2World::SetContactListener(listener);
  }

  void keep(std::shared_ptr<void> resident) { residents_.push_back(std::move(resident)); }

 private:
  using b2World::Step;
  customContactListener* contacts_ = nullptr;
  std::vector<std::shared_ptr<void>> residents_;
};
using physicsWorldPtr = std::shared_ptr<physicsWorld>;
