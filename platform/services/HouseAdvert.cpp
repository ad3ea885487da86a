/*
 * Shows a timed card by setting a flag and a start time, then lets a delayed task clear the flag
 * and report the end.
 */
#include "services/HouseAdvert.h"

#include <algorithm>

#include "core/Log.h"

namespace services {

HouseAdvert::HouseAdvert(core::MainQueue& queue, const core::Clock& clock, double cardSeconds)
    : deferred_(queue), clock_(clock), cardSeconds_(std::max(0.0, cardSeconds)) {}

void HouseAdvert::show(AdvertOptions options) {
  if (visible_) {
    core::trace("advert: a card is already up; this request finishes at once");
    deferred_.post(std::move(options.onFinished));
    return;
  }
  visible_ = true;
  shownAt_ = clock_.seconds();
  // Only the id and the resolution are kept for display; the callbacks are moved into the queued
  // tasks.
  shown_ = {options.gameId, options.resolution, {}, {}};
  deferred_.post(std::move(options.onStarted));
  deferred_.post(
      [this, finished = std::move(options.onFinished)] {
        // The flag is cleared first, so onFinished may call show() again and get a new card.
        visible_ = false;
        if (finished) finished();
      },
      cardSeconds_);
}

double HouseAdvert::remainingSeconds() const {
  if (!visible_) return 0;
  // The card stays up until the queue runs its task, so time can overrun: 3.2 seconds into a 3
  // second card this gives 0, not -0.2.
  return std::clamp(cardSeconds_ - (clock_.seconds() - shownAt_), 0.0, cardSeconds_);
}

}  // namespace services
