/*
 * Subscribes an empty handler to an event named by text.
 */
#include "shell/DispatcherObject.h"

void subscribe(ListenerObject& listener, DispatcherObject& contacts) {
  listener.addDispatcher(contacts, "8ballPocketed", [](const DispatchedEvent&) {});
}
