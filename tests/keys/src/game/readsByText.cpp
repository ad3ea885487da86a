/*
 * Reads a dictionary entry by text and tests its truth.
 */
#include "shell/GlobalVars.h"

bool champions() { return GlobalVars::vars.get("boardMode").truthy(); }
