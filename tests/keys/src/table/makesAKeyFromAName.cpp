/*
 * Builds a key from a run-time name and reads it.
 */
#include "shell/Keys.h"

bool setting(const char* key) { return keys::Key{key}.on(); }
