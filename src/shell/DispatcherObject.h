#pragma once
// A source of named events with one parameter slot. Raising an event with a
// payload is always setParam, then dispatch; handlers read the payload back
// through getParam() of the event's source. Each event type is one of the
// platform's signals (core/Signal.h).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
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
  // One signal per event type. Shared (the listeners see it weakly, to know
  // their dispatcher), so that a dispatch holds it while it runs.
  struct Channels {
    std::map<std::string, core::Signal<const DispatchedEvent&>> byType;
    SubscriptionId nextId = 1;
  };

  std::string label_;
  const void* targetObject_;
  Value param_;
  std::shared_ptr<Channels> channels_ = std::make_shared<Channels>();
};

// Subscribes handlers to dispatchers and ends those subscriptions when it is
// destroyed: from then on its handlers do not run, not even later in a
// dispatch that is running (their owner may be gone). Dispatchers that are
// already gone are passed over.
class ListenerObject {
 public:
  explicit ListenerObject(std::string label = "") : label_(std::move(label)) {}
  ListenerObject(const ListenerObject&) = delete;
  ListenerObject& operator=(const ListenerObject&) = delete;

  SubscriptionId addDispatcher(DispatcherObject& dispatcher, const std::string& eventtype, EventHandler eventHandler);
  // Ends one subscription this listener made; a dispatch that is running
  // still calls it.
  void removeDispatcher(DispatcherObject& dispatcher, const std::string& eventtype, SubscriptionId subscription);
  std::string toString() const { return "[ Listener " + label_ + " ]"; }

 private:
  struct Added {
    std::weak_ptr<DispatcherObject::Channels> dispatcher;
    std::string type;
    SubscriptionId id;
    core::Subscription subscription;
  };
  std::string label_;
  std::vector<Added> added_;
};
