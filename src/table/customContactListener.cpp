/*
 * Queues what begin-contact reports show while the world steps, then plays sounds and raises
 * events from that queue afterwards. report() sorts the two bodies by the class of their tags'
 * handlers, writes contact records onto the balls and appends to `pending_`; handOver() walks the
 * queue in order and empties it. The records stay on the balls, so the first-touch check can look
 * back over the cue ball's earlier contacts.
 */
#include "table/customContactListener.h"

#include "shell/EventNames.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "table/ball.h"
#include "table/boardEdge.h"
#include "table/bodyTag.h"
#include "table/pocket.h"
#include "table/tableKeys.h"

namespace {

// A ball whose body is gone counts as standing still.
double speedOf(const ball& b) { return b._obj ? double(b._obj->GetLinearVelocity().Length()) : 0.0; }

int eightBallId() { return keys::eightBallId.integer(); }

}  // namespace

customContactListener::customContactListener(const core::Clock& clock, std::shared_ptr<pocketedItemList> pocketed,
                                             SoundSource sounds)
    : dispatcher(std::make_shared<DispatcherObject>(this)),
      clock_(clock),
      pocketed_(std::move(pocketed)),
      sounds_(std::move(sounds)) {
  pending_.reserve(kSeenReserved);
}

double customContactListener::sinceStrike() const { return double(clock_.millis()) - keys::timer.get(); }

void customContactListener::record(ball& b, int otherId) const { b._contactList.push_back({sinceStrike(), otherId}); }

// Covers the gap the status tag leaves: report() only queues, so a ball meeting two pockets in one
// step would otherwise be queued as pocketed twice.
bool customContactListener::pocketingPending(const ball& b) const {
  for (const seen::contact& c : pending_) {
    if (auto* p = std::get_if<seen::pocketing>(&c); p && p->record.ballHandler.get() == &b) return true;
  }
  return false;
}

void customContactListener::BeginContact(b2Contact* contact) { report(contact->GetFixtureA(), contact->GetFixtureB()); }

void customContactListener::report(b2Fixture* first, b2Fixture* second) {
  bodyTag* tagA = tagOf(first->GetBody());
  bodyTag* tagB = tagOf(second->GetBody());
  // A body without a tag leaves the whole contact unrecorded.
  if (!tagA || !tagB) return;
  ball* ballA = dynamic_cast<ball*>(tagA->_handler);
  ball* ballB = dynamic_cast<ball*>(tagB->_handler);
  pocket* pocketA = dynamic_cast<pocket*>(tagA->_handler);
  pocket* pocketB = dynamic_cast<pocket*>(tagB->_handler);
  const bool edgeA = dynamic_cast<boardEdge*>(tagA->_handler) != nullptr;
  const bool edgeB = dynamic_cast<boardEdge*>(tagB->_handler) != nullptr;

  if (ballA && ballB) {
    const double a = speedOf(*ballA), b = speedOf(*ballB);
    // One impact per pair, at the faster ball's speed and place: speeds 2 and 3 give 3 at ballB's
    // x, and a tie takes ballA.
    const ball& faster = b > a ? *ballB : *ballA;
    pending_.push_back(seen::impact{false, b > a ? b : a, faster.x});
  }
  if (edgeA && ballB) pending_.push_back(seen::impact{true, speedOf(*ballB), ballB->x});
  if (edgeB && ballA) pending_.push_back(seen::impact{true, speedOf(*ballA), ballA->x});

  ball* pocketed = pocketA ? ballB : pocketB ? ballA : nullptr;
  pocket* into = pocketA ? pocketA : pocketB;
  // A ball is pocketed once: a marked ball whose body lingers (a pause came
  // between the step and its update) never raises the events a second time.
  if (pocketed && into && pocketed->tag()._status != bodyStatus::pocketed && !pocketingPending(*pocketed)) {
    record(*pocketed, into->id);
    // The shared pointers keep ball and pocket alive until the hand-over. The sound pans to
    // whichever of the two owns the first fixture.
    pending_.push_back(seen::pocketing{{pocketed->shared_from_this(), into->shared_from_this(), pocketed->centrePx()},
                                       pocketed->id == eightBallId(),
                                       pocketA ? into->x : pocketed->x});
  }

  // These records must precede the first-touch check, which has to find this very contact in the
  // cue ball's list.
  if (ballA) record(*ballA, tagB->id);
  if (ballB) record(*ballB, tagA->id);

  if (ballA && ballB) {
    ball* cue = ballA->id == 0 ? ballA : ballB->id == 0 ? ballB : nullptr;
    if (!cue) return;
    // The first positive id decides and ends the loop; cushions carry -1 and are passed over. With
    // ids -1, 3, 5 only 3 is compared with the black.
    for (const contactRecord& r : cue->_contactList) {
      if (r.id <= 0) continue;
      if (r.id == eightBallId()) pending_.push_back(seen::blackFirst{{cue->shared_from_this()}});
      break;
    }
  }
}

void customContactListener::handOver() {
  // Handlers may end the game, but never step the world: nothing is added while we walk.
  const LifeToken::Watch alive = life_.watch();
  // Holds the channel itself, so a dispatch can finish even if a handler destroys this listener.
  std::shared_ptr<DispatcherObject> source = dispatcher;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    std::visit([this, &source](const auto& seenContact) { handOver(seenContact, *source); }, pending_[i]);
    // Once the listener is gone, even reading `pending_` for the loop test would touch freed
    // memory.
    if (!alive.alive()) return;
  }
  pending_.clear();
}

void customContactListener::handOver(const seen::impact& impact, DispatcherObject&) const {
  const std::shared_ptr<soundManager> sound = sounds_ ? sounds_() : nullptr;
  if (!sound) return;
  if (impact.cushion) {
    sound->playBallBoardEdge(impact.speed, impact.x);
  } else {
    sound->playBallHitBall(impact.speed, impact.x);
  }
}

void customContactListener::handOver(const seen::pocketing& pocketing, DispatcherObject& source) const {
  if (auto sound = sounds_ ? sounds_() : nullptr) sound->playBallPocketed(pocketing.soundX);
  // A copy, so handlers can keep it after the queue is cleared.
  auto payload = std::make_shared<pocketingRecord>(pocketing.record);
  const int id = pocketing.record.ballHandler->id;
  source.setParam(payload);
  if (id != 0) {
    // Appended before the events go out, so their handlers already find this ball in the list.
    if (pocketed_) pocketed_->push_back({id});
  }
  // Both events carry the payload set above; for the black, its own event comes first.
  if (pocketing.black) source.dispatch(events::eightBallPocketed);
  source.dispatch(events::handlePocketed);
}

void customContactListener::handOver(const seen::blackFirst& touch, DispatcherObject& source) {
  source.setParam(std::make_shared<firstTouchRecord>(touch.record));
  source.dispatch(events::eightBallFirstTouch);
}
