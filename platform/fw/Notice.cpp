#include "fw/Notice.h"

#include <algorithm>

namespace fw {

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), entry_(std::move(other.entry_)) {
  other.list_.reset();
  other.entry_.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    reset();
    list_ = std::move(other.list_);
    entry_ = std::move(other.entry_);
    other.list_.reset();
    other.entry_.reset();
  }
  return *this;
}

void Subscription::reset() {
  if (const auto entry = entry_.lock()) {
    entry->live = false;
    if (const auto list = list_.lock()) std::erase(*list, entry);
  }
  list_.reset();
  entry_.reset();
}

Subscription Notice::subscribe(std::function<void()> handler) {
  auto entry = std::make_shared<Subscription::Entry>();
  entry->handler = std::move(handler);
  entries_->push_back(entry);
  return Subscription(entries_, entry);
}

void Notice::notify() const {
  // A copy: a handler may subscribe another or end a subscription; the copy
  // also keeps a handler that ends itself alive until it returns.
  const Subscription::Entries running = *entries_;
  for (const auto& entry : running) {
    if (entry->live) entry->handler();
  }
}

}  // namespace fw
