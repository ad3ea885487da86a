/*
 * Routes named events from a dispatcher to the handlers that listeners have subscribed. The
 * dispatcher owns one signal per event type, while a listener owns the subscriptions and refers to
 * the dispatcher's channels weakly, so either may be destroyed first.
 */
#include "shell/DispatcherObject.h"

#include <algorithm>

DispatcherObject::DispatcherObject(const void* target, std::string _label)
    : label_(std::move(_label)), targetObject_(target) {}

void DispatcherObject::dispatch(const std::string& eventType) {
  auto it = channels_->byType.find(eventType);
  if (it == channels_->byType.end()) return;
  // Held until the dispatch ends: a handler may discard this dispatcher, and
  // the handlers the dispatch began with still run (while their listeners live).
  const std::shared_ptr<Channels> running = channels_;
  it->second.emit(DispatchedEvent{eventType, this});
}

std::size_t DispatcherObject::handlerCount(const std::string& eventType) const {
  auto it = channels_->byType.find(eventType);
  return it == channels_->byType.end() ? 0 : it->second.handlerCount();
}

// The first subscription to a type creates its signal. Ids are counted per dispatcher, so two
// dispatchers can hand out the same one; removeDispatcher() therefore compares the dispatcher as
// well.
SubscriptionId ListenerObject::addDispatcher(DispatcherObject& dispatcher, const std::string& eventtype,
                                             EventHandler eventHandler) {
  DispatcherObject::Channels& channels = *dispatcher.channels_;
  const SubscriptionId id = channels.nextId++;
  added_.push_back(
      {dispatcher.channels_, eventtype, id, channels.byType[eventtype].subscribe(std::move(eventHandler))});
  return id;
}

void ListenerObject::removeDispatcher(DispatcherObject& dispatcher, const std::string& eventtype,
                                      SubscriptionId subscription) {
  auto it = std::find_if(added_.begin(), added_.end(), [&](const Added& a) {
    return a.id == subscription && a.type == eventtype && a.dispatcher.lock() == dispatcher.channels_;
  });
  if (it == added_.end()) return;
  // leave() comes before the erase because destroying a subscription would also silence its
  // handler in a running dispatch.
  it->subscription.leave();
  added_.erase(it);
}
