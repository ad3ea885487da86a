#pragma once
// A source of named events with one parameter slot. Raising an event with a
// payload is always setParam, then dispatch; handlers read the payload back
// through getParam() of the event's source.
#include <functional>
#include <map>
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

  // Runs every handler subscribed to `eventType`, in subscription order,
  // before returning. Handlers subscribed or removed during the dispatch take
  // part from the next one.
  void dispatch(const std::string& eventType);
  void setParam(Value _param) { param_ = std::move(_param); }
  const Value& getParam() const { return param_; }
  std::string toString() const { return "[ Dispatcher " + label_ + " ]"; }
  const void* targetObject() const { return targetObject_; }

 private:
  friend class ListenerObject;
  SubscriptionId subscribe(const std::string& type, EventHandler handler);
  void unsubscribe(const std::string& type, SubscriptionId id);

  std::string label_;
  const void* targetObject_;
  Value param_;
  struct Subscription {
    SubscriptionId id;
    EventHandler handler;
  };
  std::map<std::string, std::vector<Subscription>> handlers_;
  SubscriptionId nextId_ = 1;
};

class ListenerObject {
 public:
  explicit ListenerObject(std::string label = "") : label_(std::move(label)) {}
  // The dispatcher keeps the handler (and whatever it captures) until the
  // dispatcher itself is discarded.
  SubscriptionId addDispatcher(DispatcherObject& dispatcher, const std::string& eventtype, EventHandler eventHandler);
  void removeDispatcher(DispatcherObject& dispatcher, const std::string& eventtype, SubscriptionId subscription);
  std::string toString() const { return "[ Listener " + label_ + " ]"; }

 private:
  std::string label_;
};
