#include "shell/startup/Main.h"
