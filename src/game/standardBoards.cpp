// Which board a play state makes: the web edition's clear-the-table board, or
// on the device Classic or Survival.
#include "game/standardBoards.h"

#include "game/classicBoard.h"
#include "game/defaultBoard.h"
#include "game/survivalBoard.h"

Drennik::BoardMaker standardBoards(GameHost& host) {
  return [&host](boardKind kind) -> std::shared_ptr<fw::Basic> {
    switch (kind) {
      case boardKind::Default: return std::make_shared<defaultBoard>(host);
      case boardKind::Classic: return std::make_shared<classicBoard>(host);
      case boardKind::Survival: return std::make_shared<survivalBoard>(host);
    }
    return nullptr;
  };
}
