/*
 * Sorts each begun contact by what the two bodies' tags point at and reacts in a fixed order:
 * impact sound, pocketing, contact records, then the first-touch check. Each ball keeps its own
 * record list, and the first-touch check reads the cue ball's list back, so the contact has to be
 * recorded before it. Listeners get their details through the dispatcher's parameter, which is set
 * before an event is raised.
 */
#include "table/customContactListener.h"

#include "shell/EventNames.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "table/ball.h"
#include "table/boardEdge.h"
#include "table/bodyTag.h"
#include "table/contactRecord.h"
#include "table/pocket.h"
#include "table/tableKeys.h"

namespace {

double speedOf(const ball& b) { return b._obj ? double(b._obj->GetLinearVelocity().Length()) : 0.0; }

int eightBallId() { return keys::eightBallId.integer(); }

}  // namespace

customContactListener::customContactListener(const core::Clock& clock)
    : dispatcher(std::make_shared<DispatcherObject>(this)), clock_(clock) {}

// Milliseconds since the strike, which stores its clock reading in the same `timer` key.
double customContactListener::sinceStrike() const { return double(clock_.millis()) - keys::timer.get(); }

void customContactListener::record(ball& b, int otherId) const { b._contactList.push_back({sinceStrike(), otherId}); }

void customContactListener::BeginContact(b2Contact* contact) { report(contact->GetFixtureA(), contact->GetFixtureB()); }

void customContactListener::report(b2Fixture* first, b2Fixture* second) {
  bodyTag* tagA = tagOf(first->GetBody());
  bodyTag* tagB = tagOf(second->GetBody());
  if (!tagA || !tagB) return;
  // A failed cast gives null, so these pointers sort the contact: the branches below pick their
  // case by which are set, whichever order the fixtures came in.
  ball* ballA = dynamic_cast<ball*>(tagA->_handler);
  ball* ballB = dynamic_cast<ball*>(tagB->_handler);
  pocket* pocketA = dynamic_cast<pocket*>(tagA->_handler);
  pocket* pocketB = dynamic_cast<pocket*>(tagB->_handler);
  const bool edgeA = dynamic_cast<boardEdge*>(tagA->_handler) != nullptr;
  const bool edgeB = dynamic_cast<boardEdge*>(tagB->_handler) != nullptr;
  soundManager* sound = table::sounds();

  if (ballA && ballB && sound) {
    const double a = speedOf(*ballA), b = speedOf(*ballB);
    const ball& faster = b > a ? *ballB : *ballA;
    sound->playBallHitBall(b > a ? b : a, faster.x);
  }
  if (edgeA && ballB && sound) sound->playBallBoardEdge(speedOf(*ballB), ballB->x);
  if (edgeB && ballA && sound) sound->playBallBoardEdge(speedOf(*ballA), ballA->x);

  ball* pocketed = pocketA ? ballB : pocketB ? ballA : nullptr;
  pocket* into = pocketA ? pocketA : pocketB;
  // A ball is pocketed once: a marked ball whose body lingers (a pause came
  // between the step and its update) never raises the events a second time.
  if (pocketed && into && pocketed->tag()._status != bodyStatus::pocketed) {
    if (sound) sound->playBallPocketed(pocketA ? into->x : pocketed->x);
    auto payload = std::make_shared<pocketingRecord>();
    payload->ballHandler = pocketed->shared_from_this();
    payload->pocketHandler = into->shared_from_this();
    record(*pocketed, into->id);
    dispatcher->setParam(payload);
    // The cue ball, id 0, stays out of the pocketed list but still raises `handlePocketed`.
    if (pocketed->id != 0) {
      if (auto items = keys::pocketedItems.get()) {
        items->push_back({pocketed->id});
      }
    }
    // The eight ball raises two events with one payload, its own before the general one.
    if (pocketed->id == eightBallId()) dispatcher->dispatch(events::eightBallPocketed);
    dispatcher->dispatch(events::handlePocketed);
  }

  if (ballA) record(*ballA, tagB->id);
  if (ballB) record(*ballB, tagA->id);

  if (ballA && ballB) {
    ball* cue = ballA->id == 0 ? ballA : ballB->id == 0 ? ballB : nullptr;
    if (!cue) return;
    // Finds the first ball the cue ball touched: ids of 0 or below are skipped and the search ends
    // at the first positive one. With an eight ball id of 8, the list -1, 8, 3 raises the event
    // and -1, 3, 8 does not.
    for (const contactRecord& r : cue->_contactList) {
      if (r.id <= 0) continue;
      if (r.id == eightBallId()) {
        auto payload = std::make_shared<firstTouchRecord>();
        payload->cueBallHandler = cue->shared_from_this();
        dispatcher->setParam(payload);
        dispatcher->dispatch(events::eightBallFirstTouch);
      }
      break;
    }
  }
}
