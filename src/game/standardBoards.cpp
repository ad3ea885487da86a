// Which board a play state makes: the web edition's clear-the-table board, or
// on the device Classic or Survival.
#include "game/standardBoards.h"

#include "game/classicBoard.h"
#include "game/defaultBoard.h"
#include "game/survivalBoard.h"

Drennik::BoardMaker standardBoards(GameHost& host) {
  return [&host](boardKind kind, const gameContextPtr& context) -> std::shared_ptr<fw::Basic> {
    switch (kind) {
      case boardKind::Default: return std::make_shared<defaultBoard>(host, context);
      case boardKind::Classic: return std::make_shared<classicBoard>(host, context);
      case boardKind::Survival: return std::make_shared<survivalBoard>(host, context);
    }
    return nullptr;
  };
}
