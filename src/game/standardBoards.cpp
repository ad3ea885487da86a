// Until the boards of the game modes are here a play state shows an empty
// table area.
#include "game/standardBoards.h"

#include "core/Log.h"

Drennik::BoardMaker standardBoards() {
  return [](boardKind) -> std::shared_ptr<fw::Basic> {
    core::trace("Drennik: no board of this kind in this build");
    return nullptr;
  };
}
