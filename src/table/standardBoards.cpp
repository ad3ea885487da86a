// Which board a play state makes. The boards themselves come with the game
// modes; until they are here a play state shows an empty table area.
#include "core/Log.h"
#include "table/Drennik.h"

Drennik::BoardMaker standardBoards() {
  return [](boardKind) -> std::shared_ptr<fw::Basic> {
    core::trace("Drennik: no board of this kind in this build");
    return nullptr;
  };
}
