/*
 * Sets the window and mouse defaults for the edition and lets fw::runEdition() drive the game. The
 * set-up callback switches to a Drennik whose maker builds the testBoard. A dump then holds the
 * global variables, the board's own report and the state's step count.
 */
#pragma once
// A headless (or windowed) run of one edition on the test board: the shell's
// game object, then straight into a play state with the test board.
#include <memory>

#include "fw/Game.h"
#include "fw/Runner.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "startup/Main.h"
#include "table/Drennik.h"
#include "testBoard.h"

namespace tabletest {

inline int runTable(int argc, char** argv, Edition edition) {
  fw::EditionDefaults d;
  d.title = "Vantrel table";
  d.windowW = Main::kWebWidth;
  d.windowH = edition == Edition::Web ? Main::kWebHeight : Main::kDeviceHeight;
  d.mouseIsTouch = edition == Edition::Device;
  // The slot is shared between the maker, which fills it, and the dump provider, which reads it.
  // It holds a weak pointer, so it keeps no board alive, and a dump without a board just lacks the
  // "board" entry.
  auto board = std::make_shared<std::weak_ptr<testBoard>>();
  const int status = fw::runEdition(argc, argv, d, [edition, board](fw::Game& game) {
    services::Config config;
    auto main = Main::create(game, edition, config);
    keys::cuehint.set(true);
    keys::antialiasing.set(true);
    auto maker = [board, host = main.get()](boardKind, const gameContextPtr& context) -> std::shared_ptr<fw::Basic> {
      auto b = std::make_shared<testBoard>(context, host);
      *board = b;
      return b;
    };
    game.switchState(std::make_unique<Drennik>(*main, nullptr, maker));
    fw::Game* g = &game;
    game.setDumpProvider([board, g] {
      nlohmann::json out = {{"vars", GlobalVars::vars.dumpPlain()}};
      if (auto b = board->lock()) out["board"] = b->dump();
      if (auto* state = dynamic_cast<Drennik*>(g->state())) out["steps"] = state->steps();
      return out;
    });
  });
  GlobalVars::vars.clear();
  return status;
}

}  // namespace tabletest
