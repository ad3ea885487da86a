#include "table/ball.h"
#include "ui/uiKit.h"
#include "shell/Keys.h"
