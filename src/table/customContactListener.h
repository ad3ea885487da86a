#pragma once
// The world's begin-contact report turned into the game's impact sounds,
// per-ball contact records and the events "8ballPocketed", "handlePocketed"
// and "8ballFirstTouch" on `dispatcher` (published as `ContactDispatcher`).
// Everything here runs inside the physics step: it only plays sounds, records
// and raises events; no body is made or removed.
#include <box2d/box2d.h>

#include <memory>

#include "core/Clock.h"
#include "shell/DispatcherObject.h"

class ball;

class customContactListener : public b2ContactListener {
 public:
  // A contact record's time is counted on this clock from the strike (`timer`).
  explicit customContactListener(const core::Clock& clock);

  std::shared_ptr<DispatcherObject> dispatcher;

  void BeginContact(b2Contact* contact) override;
  // One begun contact, its two fixtures in the engine's order.
  void report(b2Fixture* first, b2Fixture* second);

 private:
  double sinceStrike() const;
  void record(ball& b, int otherId) const;
  const core::Clock& clock_;
};
