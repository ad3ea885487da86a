// The table is handed its game; looking it up through the dictionary is refused.
#include "shell/GameAccess.h"
#include "table/ball.h"
