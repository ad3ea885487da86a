#include "shell/Keys.h"
#include "table/ball.h"
#include "ui/uiKit.h"
