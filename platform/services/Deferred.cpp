/*
 * Each queued task carries a weak token of this object and is skipped once that has expired; empty
 * tasks are skipped too.
 */
#include "services/Deferred.h"

namespace services {

void Deferred::post(std::function<void()> task, double delaySeconds) {
  queue_.post(
      [alive = std::weak_ptr<int>(alive_), task = std::move(task)] {
        if (!alive.expired() && task) task();
      },
      delaySeconds);
}

}  // namespace services
