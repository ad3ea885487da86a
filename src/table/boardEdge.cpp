/*
 * Builds a cushion as a static body with one edge fixture and hands it to the world.
 */
#include "table/boardEdge.h"

#include "shell/EventNames.h"
#include "table/physicsWorld.h"

boardEdge::boardEdge(physicsWorld& world, b2Vec2 from, b2Vec2 to)
    : tag_(-1, bodyStatus::border, this, bodyStatus::none) {
  b2BodyDef def;
  def.type = b2_staticBody;
  // With the body at the origin, `from` and `to` serve as world coordinates unchanged.
  def.position.Set(0, 0);
  // The body stores the address of `tag_`, so this object must not move while the body exists.
  tag_.attachTo(def);
  body_ = world.CreateBody(&def);
  b2EdgeShape shape;
  shape.SetTwoSided(from, to);
  b2FixtureDef fix;
  fix.shape = &shape;
  fix.friction = 1;
  fix.restitution = 1;
  fix.density = 1;
  body_->CreateFixture(&fix);
}

void boardEdge::create(physicsWorld& world, b2Vec2 from, b2Vec2 to) {
  world.keep(std::make_shared<boardEdge>(world, from, to));
}
