// The table is handed its host; reading the game object from its key is refused.
#include "shell/GameKey.h"
#include "table/ball.h"
