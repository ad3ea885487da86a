/*
 * Writes a dictionary entry by indexing with a text literal.
 */
#include "shell/GlobalVars.h"

void keepRecord(double total) { GlobalVars::vars["highScore"] = total; }
