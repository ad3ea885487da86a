#pragma once
// What every update() sees: the frame's elapsed time and the input state.
#include <cstdint>

#include "fw/Input.h"

namespace fw {

class Game;

struct Frame {
  double elapsed = 0;  // seconds since the last frame, capped
  const Mouse& mouse;
  const Keys& keys;
  bool paused = false;       // the framework's global pause
  std::uint64_t number = 0;  // 1 for the first frame
  Game* game = nullptr;      // null in tests that run objects on their own
  // False for the later steps of a display frame that runs several (a long
  // frame is made up with more steps; nothing is drawn between them).
  bool firstStep = true;
};

}  // namespace fw
