#include "shell/Keys.h"

// A misspelt key of its own reads as off without a word.
bool effects() { return keys::Flag{{"effcts"}}.on(); }
