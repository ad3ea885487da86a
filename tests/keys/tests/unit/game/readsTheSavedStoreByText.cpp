// A test that reads the saved store by a text: refused like the game's `so`.
#include "shell/StoreKeys.h"

bool firstRunLeft(Game& g) { return g.saved()->get("firstRun") == true; }
