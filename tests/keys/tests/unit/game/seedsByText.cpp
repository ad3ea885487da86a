// A test that seeds the dictionary by a text: refused like a game file.
#include "shell/GlobalVars.h"

void seed() { GlobalVars::vars["gamepaused"] = false; }
