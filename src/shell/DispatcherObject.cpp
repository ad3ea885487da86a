/*
 * Delivers named events synchronously from a dispatcher to the handlers that listeners registered
 * with it. Each listener remembers its subscriptions through weak pointers to the dispatcher's
 * handler table, so either side may be destroyed first. Subscribing and unsubscribing edit that
 * table, while a dispatch runs over a snapshot of one event's list.
 */
#include "shell/DispatcherObject.h"

#include <algorithm>

DispatcherObject::DispatcherObject(const void* target, std::string _label)
    : label_(std::move(_label)), targetObject_(target) {}

void DispatcherObject::dispatch(const std::string& eventType) {
  auto it = handlers_->byType.find(eventType);
  if (it == handlers_->byType.end()) return;
  // A copy, so that a handler may subscribe or unsubscribe safely.
  const auto subscribers = it->second;
  const DispatchedEvent event{eventType, this};
  for (const auto& s : subscribers) (*s.handler)(event);
}

std::size_t DispatcherObject::handlerCount(const std::string& eventType) const {
  auto it = handlers_->byType.find(eventType);
  return it == handlers_->byType.end() ? 0 : it->second.size();
}

SubscriptionId DispatcherObject::Handlers::subscribe(const std::string& type, EventHandler handler) {
  const SubscriptionId id = nextId++;
  byType[type].push_back({id, std::make_shared<const EventHandler>(std::move(handler))});
  return id;
}

void DispatcherObject::Handlers::unsubscribe(const std::string& type, SubscriptionId id) {
  auto it = byType.find(type);
  if (it == byType.end()) return;
  // An emptied list stays in the map, and handlerCount then reports 0 for it.
  std::erase_if(it->second, [id](const Subscription& s) { return s.id == id; });
}

ListenerObject::~ListenerObject() {
  for (const Added& a : added_) {
    if (const auto handlers = a.handlers.lock()) handlers->unsubscribe(a.type, a.id);
  }
}

SubscriptionId ListenerObject::addDispatcher(DispatcherObject& dispatcher, const std::string& eventtype,
                                             EventHandler eventHandler) {
  // A running dispatch holds its own reference to the handler, so unsubscribing cannot stop it;
  // the expired flag does once the listener is gone.
  auto guarded = [alive = std::weak_ptr<const bool>(alive_),
                  handler = std::move(eventHandler)](const DispatchedEvent& e) {
    if (!alive.expired()) handler(e);
  };
  const SubscriptionId id = dispatcher.handlers_->subscribe(eventtype, std::move(guarded));
  added_.push_back({dispatcher.handlers_, eventtype, id});
  return id;
}

void ListenerObject::removeDispatcher(DispatcherObject& dispatcher, const std::string& eventtype,
                                      SubscriptionId subscription) {
  dispatcher.handlers_->unsubscribe(eventtype, subscription);
  std::erase_if(added_, [&](const Added& a) {
    // Ids count from 1 in each dispatcher, so two dispatchers can give the same id; comparing the
    // tables tells them apart.
    return a.id == subscription && a.type == eventtype && a.handlers.lock() == dispatcher.handlers_;
  });
}
