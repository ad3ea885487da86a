#pragma once
// A caller's weak reference to one tween. Cheap to copy; every call is
// harmless once the tween has finished, been killed or been dropped, and a
// default-made handle is an empty tween that does nothing.
#include <memory>

namespace tween {

namespace detail {
struct Tween;
}

class TweenHandle {
 public:
  TweenHandle() = default;

  void pause() const;
  void resume() const;
  // Stops the tween where it is; its onComplete never runs.
  void kill() const;
  // Delayed, running or paused.
  bool isActive() const;
  bool isPaused() const;

 private:
  friend class Manager;
  explicit TweenHandle(std::weak_ptr<detail::Tween> tween) : tween_(std::move(tween)) {}
  std::weak_ptr<detail::Tween> tween_;
};

}  // namespace tween
