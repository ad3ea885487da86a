// A platform module reaching into the game.
#include "gfx/Renderer.h"
#include "shell/Keys.h"
