#include "../game/board.h"
