// Which board a play state makes: the web edition's clear-the-table board, or
// on the device Classic (Survival's board is not built yet).
#include "game/standardBoards.h"

#include "core/Log.h"
#include "game/classicBoard.h"
#include "game/defaultBoard.h"

Drennik::BoardMaker standardBoards() {
  return [](boardKind kind) -> std::shared_ptr<fw::Basic> {
    switch (kind) {
      case boardKind::Default:
        return std::make_shared<defaultBoard>();
      case boardKind::Classic:
        return std::make_shared<classicBoard>();
      case boardKind::Survival:
        core::trace("Drennik: no Survival board in this build");
        return nullptr;
    }
    return nullptr;
  };
}
