#pragma once
// One cushion segment: a static two-point edge body. The world keeps the
// segment alive (its tag must outlive nothing but the world).
#include <box2d/box2d.h>

#include <memory>

#include "fw/Basic.h"
#include "table/bodyTag.h"

class physicsWorld;

class boardEdge : public fw::Basic {
 public:
  // Ends in metres. Use create(), which hands the segment to the world.
  boardEdge(physicsWorld& world, b2Vec2 from, b2Vec2 to);
  static void create(physicsWorld& world, b2Vec2 from, b2Vec2 to);

  b2Body* body() const { return body_; }

 private:
  bodyTag tag_;
  b2Body* body_ = nullptr;
};
