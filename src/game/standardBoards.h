#pragma once
// Which board a play state makes: the game's own boards (defaultBoard,
// classicBoard, survivalBoard). Whoever makes a `Drennik` passes this maker.
#include "table/Drennik.h"

Drennik::BoardMaker standardBoards();
