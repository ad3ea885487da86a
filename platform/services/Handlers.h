#pragma once
// Subscribed handlers with ids. Unsubscribing an id that is not (or no longer)
// subscribed does nothing. A handler removed while others are being called is
// not called afterwards.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace services {

using SubscriptionId = std::uint64_t;  // 0 is never handed out

template <class... Args>
class Handlers {
 public:
  using Handler = std::function<void(Args...)>;

  void add(SubscriptionId id, Handler handler) { entries_.push_back({id, std::move(handler)}); }

  bool remove(SubscriptionId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }

  void call(Args... args) const {
    std::vector<SubscriptionId> ids;
    for (const auto& e : entries_) ids.push_back(e.id);
    for (SubscriptionId id : ids) {
      auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
      if (it == entries_.end() || !it->handler) continue;
      Handler handler = it->handler;  // the handler may unsubscribe itself
      handler(args...);
    }
  }

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace services
