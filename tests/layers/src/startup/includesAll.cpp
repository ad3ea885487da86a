#include "game/board.h"
#include "menu/MenuState.h"
#include "startup/Main.h"
