#pragma once
// Which board a play state makes: the game's own boards (defaultBoard,
// classicBoard, survivalBoard), each on that host. Whoever makes a `Drennik`
// passes this maker; the host must outlive it.
#include "table/Drennik.h"

Drennik::BoardMaker standardBoards(GameHost& host);
