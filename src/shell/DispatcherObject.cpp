#include "shell/DispatcherObject.h"

DispatcherObject::DispatcherObject(const void* target, std::string _label)
    : label_(std::move(_label)), targetObject_(target) {}

void DispatcherObject::dispatch(const std::string& eventType) {
  auto it = handlers_.find(eventType);
  if (it == handlers_.end()) return;
  // A copy, so that a handler may subscribe or unsubscribe safely.
  const auto subscribers = it->second;
  const DispatchedEvent event{eventType, this};
  for (const auto& s : subscribers) s.handler(event);
}

SubscriptionId DispatcherObject::subscribe(const std::string& type, EventHandler handler) {
  const SubscriptionId id = nextId_++;
  handlers_[type].push_back({id, std::move(handler)});
  return id;
}

void DispatcherObject::unsubscribe(const std::string& type, SubscriptionId id) {
  auto it = handlers_.find(type);
  if (it == handlers_.end()) return;
  std::erase_if(it->second, [id](const Subscription& s) { return s.id == id; });
}

SubscriptionId ListenerObject::addDispatcher(DispatcherObject& dispatcher, const std::string& eventtype,
                                             EventHandler eventHandler) {
  return dispatcher.subscribe(eventtype, std::move(eventHandler));
}

void ListenerObject::removeDispatcher(DispatcherObject& dispatcher, const std::string& eventtype,
                                      SubscriptionId subscription) {
  dispatcher.unsubscribe(eventtype, subscription);
}
