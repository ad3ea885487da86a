#pragma once
// Raw input as the platform hands it to the framework and the display tree,
// already in canvas pixels of the game (device scaling undone by whoever
// consumes it where the game asks for that).
#include <string>

namespace core {

enum class PointerPhase { Press, Move, Release };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Move;
  double x = 0, y = 0;  // stage (window) pixels
  bool touch = false;   // a finger rather than the mouse
  int button = 1;       // 1 left, 3 right
};

// Keys by the names the game uses: "P", "SPACE", "ESCAPE", letters, digits.
struct KeyEvent {
  std::string key;
  bool down = true;
};

}  // namespace core
