#pragma once
// Something whose callbacks must not run once it is gone (tween callbacks,
// event handlers, waits): callbacks are wrapped, or check a watch, so that
// they do nothing after the owner's destruction. Every layer of the game uses
// it; an owner keeps one as a member.
#include <functional>
#include <memory>

#include "tween/Target.h"

class LifeToken {
 public:
  // Held by a callback: whether the owner still lives.
  class Watch {
   public:
    bool alive() const { return !token_.expired(); }

   private:
    friend class LifeToken;
    explicit Watch(std::weak_ptr<const char> token) : token_(std::move(token)) {}
    std::weak_ptr<const char> token_;
  };

  Watch watch() const { return Watch(token_); }
  std::function<void()> guard(std::function<void()> fn) const {
    return [alive = watch(), fn = std::move(fn)] {
      if (alive.alive() && fn) fn();
    };
  }
  // A tween target that lives as long as the owner (waits and delayed steps).
  tween::Target target(const void* key) const { return tween::Target::partOf(key, token_); }
  // The owner is going: from here on nothing it handed out runs.
  void end() { token_.reset(); }

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>('!');
};
