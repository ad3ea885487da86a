// The shell's own services may draw from the game object they look up.
#include "shell/zutil.h"

double draw() { return zutil::randomRange(1, 15); }
