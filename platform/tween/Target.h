#pragma once
// What a tween moves: the object it belongs to (Target) and the numbers on it
// (Property), reached through a getter and a setter so that clamping setters,
// dictionary entries and shader levels all tween the same way.
#include <functional>
#include <memory>
#include <string>

namespace tween {

// One numeric property of a target. Values are doubles so that a colour
// tweened as one 32-bit number keeps every bit; rounding is the setter's job.
// `name` identifies the property for overwriting: two tweens of the same
// target and name compete for it.
struct Property {
  std::string name;
  std::function<double()> get;
  std::function<void(double)> set;
};

// A property whose setter is handed whole numbers only (rounded down), for
// texts that count up. The last step writes the end value itself, so a count
// to a whole number ends on it exactly.
Property wholeNumber(std::string name, std::function<double()> get, std::function<void(long long)> show);

// A plain double the caller keeps alive at least as long as the tween's target.
Property number(std::string name, double& value);

// The object a tween belongs to: a key that identifies it (for overwriting and
// killTweensOf) and a lifetime token. Once the token has expired the manager
// drops the tween at its next step without running any of its callbacks.
class Target {
 public:
  // No object: delayed calls. Always alive, never overwritten.
  Target() = default;

  // An object held by shared_ptr; the tween lives no longer than the object.
  template <class T>
  static Target of(const std::shared_ptr<T>& object) {
    return Target(object.get(), std::weak_ptr<const void>(object), false);
  }
  // A part of an object (a member, a child) keyed by its own address and kept
  // alive by its owner.
  static Target partOf(const void* key, std::weak_ptr<const void> owner) {
    return Target(key, std::move(owner), false);
  }
  // Something that lives as long as the process (the game's dictionary).
  static Target permanent(const void* key) { return Target(key, {}, true); }

  const void* key() const { return key_; }
  bool alive() const { return permanent_ || !life_.expired(); }
  // Keeps the object alive while the manager writes to it (null if permanent).
  std::shared_ptr<const void> lock() const { return life_.lock(); }

 private:
  Target(const void* key, std::weak_ptr<const void> life, bool permanent)
      : key_(key), life_(std::move(life)), permanent_(permanent) {}

  const void* key_ = nullptr;
  std::weak_ptr<const void> life_;
  bool permanent_ = true;
};

}  // namespace tween
