#include "ball.h"
#include "shell/GlobalVars.h"
#include "fw/Game.h"
#include <vector>
