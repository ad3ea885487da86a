/*
 * Locks the weak reference on each call and touches only the shared record, whose state the
 * manager reads as it steps.
 */
#include "tween/TweenHandle.h"

#include "tween/Tween.h"

namespace tween {

void TweenHandle::pause() const {
  // Pausing during the delay also holds the countdown.
  if (auto t = tween_.lock(); t && t->live()) t->paused = true;
}

void TweenHandle::resume() const {
  if (auto t = tween_.lock()) t->paused = false;
}

void TweenHandle::kill() const {
  // The manager forgets killed tweens at its next step.
  if (auto t = tween_.lock(); t && t->live()) t->phase = detail::Phase::Killed;
}

bool TweenHandle::isActive() const {
  auto t = tween_.lock();
  return t && t->live();
}

bool TweenHandle::isPaused() const {
  auto t = tween_.lock();
  return t && t->live() && t->paused;
}

}  // namespace tween
