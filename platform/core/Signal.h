#pragma once
// A typed signal: handlers subscribed to it run, in subscription order, each
// time it is emitted with its arguments; the handle subscribe returns keeps the
// subscription open.
//
// Rules, for handlers that change the signal while it runs:
// - a handler subscribed during an emit takes part from the next emit on;
// - a handler whose handle ends during an emit does not run again, not even
//   later in that same emit (its owner may be gone); a handler may end its own
//   subscription and still finishes its run;
// - the signal may die before its handles: its subscriptions end with it (an
//   emit that is running calls no further handler) and ending a handle then
//   does nothing;
// - a handler left empty keeps its place and is passed over;
// - a handle may instead leave the signal (leave()): emits that begin from
//   then on pass the handler by, while an emit already running still calls it.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace core {

namespace signal_detail {
struct Slot {
  bool live = true;
};
using Slots = std::vector<std::shared_ptr<Slot>>;
}  // namespace signal_detail

// Ends its subscription when destroyed or reset. Move-only; an empty handle
// (default-made, moved from or reset) holds nothing.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset();
  // Ends the subscription for the emits that begin from now on only; the
  // handle is empty afterwards.
  void leave();
  // Whether the handler may still run: the handle is not empty, not reset
  // and the signal still exists.
  bool active() const;

 private:
  template <class...>
  friend class Signal;
  Subscription(std::weak_ptr<signal_detail::Slots> slots, std::weak_ptr<signal_detail::Slot> slot)
      : slots_(std::move(slots)), slot_(std::move(slot)) {}

  std::weak_ptr<signal_detail::Slots> slots_;
  std::weak_ptr<signal_detail::Slot> slot_;
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    for (const auto& slot : *slots_) slot->live = false;
  }

  [[nodiscard]] Subscription subscribe(Handler handler) {
    auto slot = std::make_shared<TypedSlot>();
    slot->handler = std::move(handler);
    slots_->push_back(slot);
    return Subscription(slots_, slot);
  }

  void emit(Args... args) const {
    // A copy: a handler may subscribe another or end a subscription, even the
    // signal's own life; the copy keeps a handler that ends itself alive
    // until it returns. Nothing of `this` is read after it.
    const signal_detail::Slots running = *slots_;
    for (const auto& slot : running) {
      auto& typed = static_cast<TypedSlot&>(*slot);
      if (typed.live && typed.handler) typed.handler(args...);
    }
  }

  std::size_t handlerCount() const { return slots_->size(); }

 private:
  struct TypedSlot : signal_detail::Slot {
    Handler handler;
  };
  std::shared_ptr<signal_detail::Slots> slots_ = std::make_shared<signal_detail::Slots>();
};

}  // namespace core
