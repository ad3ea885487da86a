#pragma once
// The game's physics world: a Box2D world without gravity in which resting
// bodies sleep, which also keeps alive the few objects that live exactly as
// long as it does (the cushion segments, whose tags its bodies point at).
#include <box2d/box2d.h>

#include <memory>
#include <vector>

class physicsWorld : public b2World {
 public:
  physicsWorld() : b2World(b2Vec2(0.0f, 0.0f)) { SetAllowSleeping(true); }
  ~physicsWorld() { SetContactListener(nullptr); }

  void keep(std::shared_ptr<void> resident) { residents_.push_back(std::move(resident)); }

 private:
  std::vector<std::shared_ptr<void>> residents_;
};
using physicsWorldPtr = std::shared_ptr<physicsWorld>;
