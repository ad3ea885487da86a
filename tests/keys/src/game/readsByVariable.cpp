/*
 * Reads a dictionary entry whose name arrives only at run time.
 */
#include "shell/GlobalVars.h"

bool settingOn(const char* key) { return GlobalVars::vars.get(key).truthy(); }
