#include "table/ball.h"
