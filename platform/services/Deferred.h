#pragma once
// Posts a stand-in's callbacks to the main queue, so they run between frames and
// never inside the call that asked for them. Callbacks still queued when their
// owner is destroyed are dropped instead of reaching a dead object.
#include <functional>
#include <memory>

#include "core/MainQueue.h"

namespace services {

class Deferred {
 public:
  explicit Deferred(core::MainQueue& queue) : queue_(queue) {}
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;

  void post(std::function<void()> task, double delaySeconds = 0);

 private:
  core::MainQueue& queue_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
