#include "menu/MenuState.h"
