#include "game/board.h"
#include "menu/MenuState.h"
#include "shell/startup/Main.h"
