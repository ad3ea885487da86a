#pragma once
// Work to run on the game's thread between two frames. The outside-service
// stand-ins post their callbacks here so that no callback ever runs inside the
// call that asked for it.
#include <functional>
#include <vector>

namespace core {

class MainQueue {
 public:
  using Task = std::function<void()>;
  // Runs `task` at the next drain, or after `delaySeconds` of frame time.
  void post(Task task, double delaySeconds = 0);
  // Called by the frame loop once per frame, before the state updates. Tasks
  // posted while draining wait for the next frame.
  void drain(double elapsedSeconds);
  bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    Task task;
    double remaining;
  };
  std::vector<Pending> pending_;
};

}  // namespace core
