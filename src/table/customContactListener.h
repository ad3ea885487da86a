#pragma once
// The world's begin-contact report turned into per-ball contact records and
// typed records of what the step saw (impacts, pocketings, the black touched
// first). The step only records: once it is over, the world calls handOver(),
// which plays the impact sounds and raises "8ballPocketed", "handlePocketed"
// and "8ballFirstTouch" on `dispatcher` (published as `ContactDispatcher`),
// in the order the step saw them, so no handler runs inside the solver.
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/Clock.h"
#include "shell/DispatcherObject.h"
#include "shell/LifeToken.h"
#include "table/contactRecord.h"

class ball;
class soundManager;

class customContactListener : public b2ContactListener {
 public:
  // Room for a busy step's contacts, so recording seldom allocates.
  static constexpr std::size_t kSeenReserved = 64;

  // Where the impact and pocketing sounds go (null: nowhere).
  using SoundSource = std::function<std::shared_ptr<soundManager>()>;

  // A contact record's time is counted on this clock from the strike (`timer`);
  // every pocketed ball but the cue ball is appended to `pocketed` (may be null).
  customContactListener(const core::Clock& clock, std::shared_ptr<pocketedItemList> pocketed, SoundSource sounds);

  std::shared_ptr<DispatcherObject> dispatcher;

  void BeginContact(b2Contact* contact) override;
  // One begun contact, its two fixtures in the engine's order: recorded, not yet handed on.
  void report(b2Fixture* first, b2Fixture* second);
  // Hands on what was reported since the last hand-over, in order. A handler
  // that discards this listener ends the hand-over.
  void handOver();
  const std::vector<seen::contact>& pending() const { return pending_; }

 private:
  double sinceStrike() const;
  void record(ball& b, int otherId) const;
  bool pocketingPending(const ball& b) const;
  void handOver(const seen::impact& impact, DispatcherObject& source) const;
  void handOver(const seen::pocketing& pocketing, DispatcherObject& source) const;
  static void handOver(const seen::blackFirst& touch, DispatcherObject& source);
  const core::Clock& clock_;
  std::shared_ptr<pocketedItemList> pocketed_;
  SoundSource sounds_;
  std::vector<seen::contact> pending_;
  LifeToken life_;  // a hand-over's handlers may discard us
};
