// The interface kit has no game context: it reaches the one sound manager through its key.
#include "shell/Keys.h"

soundManager* sounds() { return keys::soundManager.get().get(); }
