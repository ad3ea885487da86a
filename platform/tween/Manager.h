#pragma once
// The game's tween manager: every tween and delayed call of the process, moved
// on by the frame loop's step(seconds). No clock is read here, so a paused
// frame loop or a headless run with a fixed frame time moves tweens exactly as
// far as it says.
//
//   auto sprite = std::make_shared<Sprite>();
//   manager.to(tween::Target::of(sprite), {{alphaOf(*sprite), 0.0}},
//              {.duration = 0.5, .delay = 1.0, .onComplete = [] { ... }});
//
// Order within a step: tweens due at its start (made since the last step)
// start first, from what the last frame showed; then all advance in the order
// they were made, and one whose delay runs out during the step starts in its
// turn. A tween made during a step (from any callback) first moves at the next.
// Starting reads the start values and, unless the tween's overwrite option is
// off, takes each of its properties over from any other started tween of the
// same target; that tween goes on with what it has left and still completes,
// even with nothing left. Tweens still in their delay are not touched.
// Callbacks may make, pause, kill or kill all tweens and may destroy targets:
// a tween whose target is gone is dropped silently at its next step.
// A callback that holds its target's shared_ptr keeps the target (and so the
// tween) alive; capture a weak_ptr or a raw pointer instead.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tween/Ease.h"
#include "tween/Options.h"
#include "tween/Target.h"
#include "tween/TweenHandle.h"

namespace tween {

namespace detail {
struct Tween;
}

class Manager {
 public:
  Manager();
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // Tweens the properties to their ends. Throws std::invalid_argument for a
  // negative or non-finite duration, delay or end, a repeat below -1 or a
  // property without getter or setter.
  TweenHandle to(Target target, std::vector<To> properties, Options options = {});
  // Calls `call` after `seconds` of steps. A delayed call is a tween: it counts
  // in exists() and is paused and killed like one.
  TweenHandle delayedCall(double seconds, std::function<void()> call);

  // Called once per frame. Negative or non-finite times count as 0. A step
  // called from inside a step's callback does nothing.
  void step(double seconds);

  // What one pauseAll() paused: the tweens that were live and not paused yet.
  class PauseToken {
   public:
    bool empty() const { return paused_.empty(); }
    // Adds what a later pauseAll() paused (a second dialog over the first).
    void merge(PauseToken other);

   private:
    friend class Manager;
    std::vector<std::weak_ptr<detail::Tween>> paused_;
  };

  // Pauses the tweens that exist now; tweens made afterwards run. The token
  // names the ones this call paused, so resume(token) leaves a tween that was
  // paused on its own (by its handle) paused.
  PauseToken pauseAll();
  // Resumes what the token's pauseAll() paused and still exists; empties it.
  void resume(PauseToken& token);
  // Resumes every paused tween, however it was paused.
  void resumeAll();
  // Removes every tween without running its callbacks.
  void killAll();
  void killTweensOf(const void* key);
  template <class T>
  void killTweensOf(const std::shared_ptr<T>& object) {
    killTweensOf(static_cast<const void*>(object.get()));
  }

  // Any tween delayed, running or paused (the end of a shot waits for none).
  bool exists() const;
  // How many of them, for diagnostics.
  std::size_t count() const;
  // Tweens and delayed calls made so far (benchmarks tell the frames that make one).
  std::uint64_t made() const { return made_; }

 private:
  double startIfDue(detail::Tween& tween, double seconds);
  void advance(detail::Tween& tween, double seconds);
  void start(detail::Tween& tween);
  void forgetEnded();

  std::vector<std::shared_ptr<detail::Tween>> tweens_;
  std::vector<std::shared_ptr<detail::Tween>> stepping_;  // this step's list, kept alive through callbacks
  bool inStep_ = false;
  std::uint64_t made_ = 0;
};

}  // namespace tween
