#include "core/MainQueue.h"

namespace core {

void MainQueue::post(Task task, double delaySeconds) { pending_.push_back({std::move(task), delaySeconds}); }

void MainQueue::drain(double elapsed) {
  std::vector<Pending> batch;
  batch.swap(pending_);
  std::vector<Pending> later;
  for (auto& p : batch) {
    p.remaining -= elapsed;
    if (p.remaining <= 0) {
      p.task();
    } else {
      later.push_back(std::move(p));
    }
  }
  // Anything posted by the tasks themselves went to pending_; keep the order.
  later.insert(later.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
  pending_.swap(later);
}

}  // namespace core
