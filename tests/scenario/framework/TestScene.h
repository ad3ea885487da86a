#pragma once
// A small scene that exercises the framework until the real start-up takes
// over: sheet frames and an animation, texts, the four blend modes, vector
// shapes on the canvas and in the clip layer, a tile block and a button.
#include <memory>

#include "fw/Game.h"

namespace apps {

struct SceneCounters {
  int clicks = 0, overs = 0, outs = 0;
};

// Starts the framework on the test scene with a simple pause screen, and
// registers a dump of the counters.
void startTestScene(fw::Game& game, int canvasW, int canvasH, std::shared_ptr<SceneCounters> counters);

}  // namespace apps
