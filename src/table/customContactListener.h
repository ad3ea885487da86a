#pragma once
// The world's begin-contact report turned into the game's impact sounds,
// per-ball contact records and the events "8ballPocketed", "handlePocketed"
// and "8ballFirstTouch" on `dispatcher` (published as `ContactDispatcher`).
// Everything here runs inside the physics step: it only plays sounds, records
// and raises events; no body is made or removed.
#include <box2d/box2d.h>

#include <memory>

#include "shell/DispatcherObject.h"

class customContactListener : public b2ContactListener {
 public:
  customContactListener();

  std::shared_ptr<DispatcherObject> dispatcher;

  void BeginContact(b2Contact* contact) override;
  // One begun contact, its two fixtures in the engine's order.
  void report(b2Fixture* first, b2Fixture* second);
};
