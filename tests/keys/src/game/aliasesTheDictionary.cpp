/*
 * Hands out a reference to the dictionary and writes through that alias.
 */
#include "shell/GlobalVars.h"

Dictionary& vars() { return GlobalVars::vars; }
void publish() { vars()["ballsOnBoard"] = 1; }
