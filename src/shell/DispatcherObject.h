#pragma once
// A source of named events with one parameter slot. Raising an event with a
// payload is always setParam, then dispatch; handlers read the payload back
// through getParam() of the event's source.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/Value.h"

class DispatcherObject;

struct DispatchedEvent {
  std::string type;
  DispatcherObject* source = nullptr;
};

using EventHandler = std::function<void(const DispatchedEvent&)>;
using SubscriptionId = unsigned long;

class DispatcherObject {
 public:
  explicit DispatcherObject(const void* target, std::string _label = "Untitled");
  // Not copied: a copy would share its handlers with this one.
  DispatcherObject(const DispatcherObject&) = delete;
  DispatcherObject& operator=(const DispatcherObject&) = delete;

  // Runs every handler subscribed to `eventType`, in subscription order,
  // before returning. Handlers subscribed or removed during the dispatch take
  // part from the next one.
  void dispatch(const std::string& eventType);
  void setParam(Value _param) { param_ = std::move(_param); }
  const Value& getParam() const { return param_; }
  std::string toString() const { return "[ Dispatcher " + label_ + " ]"; }
  const void* targetObject() const { return targetObject_; }
  // Handlers subscribed to `eventType` (tests: none left behind).
  std::size_t handlerCount(const std::string& eventType) const;

 private:
  friend class ListenerObject;
  // Shared, so that a dispatch's copy of the list copies no handler.
  struct Subscription {
    SubscriptionId id;
    std::shared_ptr<const EventHandler> handler;
  };
  // Shared with the listeners (weakly), so that a listener outliving the
  // dispatcher sees that it is gone.
  struct Handlers {
    std::map<std::string, std::vector<Subscription>> byType;
    SubscriptionId nextId = 1;
    SubscriptionId subscribe(const std::string& type, EventHandler handler);
    void unsubscribe(const std::string& type, SubscriptionId id);
  };

  std::string label_;
  const void* targetObject_;
  Value param_;
  std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

// Subscribes handlers to dispatchers and ends those subscriptions when it is
// destroyed: from then on its handlers do not run, not even later in a
// dispatch that is running (their owner may be gone). Dispatchers that are
// already gone are passed over.
class ListenerObject {
 public:
  explicit ListenerObject(std::string label = "") : label_(std::move(label)) {}
  ~ListenerObject();
  ListenerObject(const ListenerObject&) = delete;
  ListenerObject& operator=(const ListenerObject&) = delete;

  SubscriptionId addDispatcher(DispatcherObject& dispatcher, const std::string& eventtype, EventHandler eventHandler);
  // Ends one subscription; a dispatch that is running still calls it.
  void removeDispatcher(DispatcherObject& dispatcher, const std::string& eventtype, SubscriptionId subscription);
  std::string toString() const { return "[ Listener " + label_ + " ]"; }

 private:
  struct Added {
    std::weak_ptr<DispatcherObject::Handlers> handlers;
    std::string type;
    SubscriptionId id;
  };
  std::string label_;
  std::vector<Added> added_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
