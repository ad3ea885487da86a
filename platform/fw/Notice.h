#pragma once
// A notice the game object raises between frames (resize, full screen,
// activation) and the handle that keeps one subscription to it open.
//
// Handlers run in subscription order. A handler subscribed while the notice
// runs takes part from the next one; a handler whose handle ends while the
// notice runs does not run again, not even later in that same notice (its
// owner may be gone). A handle may outlive the notice: ending it then does
// nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace fw {

class Notice;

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
  // Whether the handler may still run: the handle is not empty, not reset
  // and the notice still exists.
  bool active() const { return !entry_.expired(); }

 private:
  friend class Notice;
  struct Entry {
    std::function<void()> handler;
    bool live = true;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;
  Subscription(std::weak_ptr<Entries> list, std::weak_ptr<Entry> entry)
      : list_(std::move(list)), entry_(std::move(entry)) {}

  std::weak_ptr<Entries> list_;
  std::weak_ptr<Entry> entry_;
};

class Notice {
 public:
  Notice() = default;
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;

  [[nodiscard]] Subscription subscribe(std::function<void()> handler);
  void notify() const;
  std::size_t handlerCount() const { return entries_->size(); }

 private:
  std::shared_ptr<Subscription::Entries> entries_ = std::make_shared<Subscription::Entries>();
};

}  // namespace fw
