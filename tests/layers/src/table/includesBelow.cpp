#include <vector>

#include "ball.h"
#include "fw/Game.h"
#include "shell/GlobalVars.h"
