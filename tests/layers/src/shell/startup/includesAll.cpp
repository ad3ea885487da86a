#include "menu/MenuState.h"
#include "game/board.h"
#include "shell/startup/Main.h"
