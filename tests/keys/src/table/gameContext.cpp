// The game's context is where its objects are read from the dictionary.
#include "shell/Keys.h"

std::shared_ptr<soundManager> sounds() { return keys::soundManager.get(); }
