/*
 * Moves and ends subscription handles. They hold only weak references, so when the signal or slot
 * is gone, ending one merely clears it.
 */
#include "core/Signal.h"

#include <algorithm>

namespace core {

Subscription::Subscription(Subscription&& other) noexcept
    : slots_(std::move(other.slots_)), slot_(std::move(other.slot_)) {
  other.slots_.reset();
  other.slot_.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  // Without this test a self-move would end the subscription it should keep.
  if (this != &other) {
    reset();
    slots_ = std::move(other.slots_);
    slot_ = std::move(other.slot_);
    other.slots_.reset();
    other.slot_.reset();
  }
  return *this;
}

void Subscription::reset() {
  if (const auto slot = slot_.lock()) {
    // Erasing alone would not stop a running emit, which walks its own copy of the list and tests
    // this flag before each handler.
    slot->live = false;
    if (const auto slots = slots_.lock()) std::erase(*slots, slot);
  }
  slots_.reset();
  slot_.reset();
}

void Subscription::leave() {
  // Out of the list, but still live in the copies that running emits hold.
  if (const auto slot = slot_.lock()) {
    if (const auto slots = slots_.lock()) std::erase(*slots, slot);
  }
  slots_.reset();
  slot_.reset();
}

bool Subscription::active() const {
  const auto slot = slot_.lock();
  return slot && slot->live;
}

}  // namespace core
