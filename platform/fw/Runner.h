#pragma once
// The main() of an edition: options, the Game, the loop, and in headless runs
// the script, screenshots and dumps. Returns the process exit code
// (0 fine, 1 the game could not start, 2 bad options or script).
#include <functional>
#include <string>

#include "fw/CommandLine.h"
#include "fw/Game.h"

namespace fw {

struct EditionDefaults {
  std::string title;
  int windowW = 640, windowH = 390;
  bool fullscreen = false;  // a --window option turns this off
  bool mouseIsTouch = false;
  bool resizable = false;  // windowed runs may be resized (the stage's resize notice)
};

// `startGame` builds the game on the framework (it may keep the Game&).
int runEdition(int argc, char** argv, const EditionDefaults& defaults, const std::function<void(Game&)>& startGame);

}  // namespace fw
