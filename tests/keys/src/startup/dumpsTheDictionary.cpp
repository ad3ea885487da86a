// The whole dictionary, for dumps and fresh runs.
#include "shell/GlobalVars.h"

nlohmann::json dump() { return GlobalVars::vars.dumpPlain(); }
void restart() { GlobalVars::vars.clear(); }
size_t count() { return GlobalVars::vars.entries().size(); }
