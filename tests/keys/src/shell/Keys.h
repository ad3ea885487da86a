#pragma once
// Where the keys are named: the only file that may index the dictionary by a text.
#include "shell/GlobalVars.h"

namespace keys {
inline bool effects() { return GlobalVars::vars.get("effects").truthy(); }
}  // namespace keys
