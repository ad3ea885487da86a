/*
 * Converts the pixel outline to metre edges, tests points against it and looks for a free cue-ball
 * spot. The search enables the sensor, moves it with the candidate spot and tests ball centres
 * against its circle until a whole pass hits none. Stored positions are metres, while the stepping
 * is done in pixels.
 */
#include "game/TableLayout.h"

#include "table/ball.h"
#include "table/physicsWorld.h"

namespace tableLayout {

std::array<std::pair<b2Vec2, b2Vec2>, 24> cushionSegments(double scale) {
  std::array<std::pair<b2Vec2, b2Vec2>, 24> out;
  for (size_t k = 0; k < kCushionOutline.size(); ++k) {
    const PixelPoint& a = kCushionOutline[k];
    const PixelPoint& b = kCushionOutline[(k + 1) % kCushionOutline.size()];
    out[k] = {b2Vec2(float(a.x / scale), float(a.y / scale)), b2Vec2(float(b.x / scale), float(b.y / scale))};
  }
  return out;
}

b2Body* makeCueBallSensor(physicsWorld& world, bodyTag& tag, double scale, double r) {
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(0, 0);
  tag.attachTo(def);
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  // Ball centres are tested as points, so a hit within 2r means two balls of radius r would
  // overlap.
  circle.m_radius = float(2 * r / scale);
  b2FixtureDef fix;
  fix.shape = &circle;
  fix.isSensor = true;
  body->CreateFixture(&fix);
  body->SetAwake(false);
  return body;
}

int searchCueSpot(b2Body& sensor, b2Vec2& spot, const ballList& balls, double scale, double r) {
  sensor.SetEnabled(true);
  sensor.SetTransform(spot, 0);
  const b2Fixture* circle = sensor.GetFixtureList();
  int budget = kSearchPasses, wraps = 0, passes = 0;
  while (budget > 0) {
    ++passes;
    bool allClear = true;
    // The spot moves mid-pass, so balls already checked need another pass against the new place.
    for (const auto& b : balls) {
      const b2Body* body = b ? b->getPhysBody() : nullptr;
      if (!body || !circle->TestPoint(body->GetPosition())) continue;
      allClear = false;
      double y = spot.y * scale;
      double x = spot.x * scale;
      if (y < kColumnLower) {
        y += r;
      } else {
        y = kColumnUpper;
        ++wraps;
      }
      // Only the second return to the top shifts the column right, so the part below the first
      // spot is tried twice.
      if (wraps > 1) {
        x += r + 10;
        wraps = 0;
      }
      spot.Set(float(x / scale), float(y / scale));
      sensor.SetTransform(spot, 0);
    }
    --budget;
    if (allClear) break;
  }
  return passes;
}

bool insideCushions(double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = kCushionOutline.size() - 1; i < kCushionOutline.size(); j = i++) {
    const PixelPoint& a = kCushionOutline[i];
    const PixelPoint& b = kCushionOutline[j];
    // The first test also rules out a.y == b.y, which would divide by zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace tableLayout
