/*
 * Dispatches an event whose name is a text literal.
 */
#include "shell/DispatcherObject.h"

void runOut(DispatcherObject& dispatcher) { dispatcher.dispatch("timeout"); }
