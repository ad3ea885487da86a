// The kit is handed the framework and its host; the game object's key is refused to it.
#include "shell/GameKey.h"
