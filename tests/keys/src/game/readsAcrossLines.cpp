/*
 * Asks whether the dictionary holds an entry named by text.
 */
#include "shell/GlobalVars.h"

bool smooth() { return GlobalVars::vars.has("antialiasing"); }
