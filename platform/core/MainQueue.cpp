#include "core/MainQueue.h"

namespace core {

void MainQueue::post(Task task, double delaySeconds) { pending_.push_back({std::move(task), delaySeconds}); }

void MainQueue::drain(double elapsed) {
  std::vector<Pending> batch;
  batch.swap(pending_);
  std::vector<Pending> later;
  // Puts back what this drain did not run, in order: the batch first, then
  // anything posted by the tasks themselves.
  auto requeue = [&](std::size_t from) {
    for (std::size_t i = from; i < batch.size(); ++i) {
      batch[i].remaining -= elapsed;
      later.push_back(std::move(batch[i]));
    }
    later.insert(later.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.swap(later);
  };
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Pending& p = batch[i];
    if (p.remaining - elapsed > 0) {
      p.remaining -= elapsed;
      later.push_back(std::move(p));
      continue;
    }
    try {
      p.task();
    } catch (...) {
      // The failed task is spent; the others must not be lost with it.
      requeue(i + 1);
      throw;
    }
  }
  requeue(batch.size());
}

}  // namespace core
