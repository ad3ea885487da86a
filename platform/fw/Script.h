#pragma once
// Timed input for a headless run, read from JSON:
//   {"events": [{"frame": 10, "type": "mouse_move", "x": 320, "y": 200},
//               {"frame": 11, "type": "mouse_down"}, ...]}
// Types: mouse_move, mouse_down, mouse_up, touch_down, touch_move, touch_up
// (x, y; "space": "canvas" (default) or "stage"; down/up without x, y happen
// where the pointer is), key_down, key_up ("key": "P"), focus_lost,
// focus_gained, mouse_leave (the pointer goes off the window), stall ("seconds": the frame takes that much longer, 0 to
// 1), resize ("width", "height": the window's new size, as a turned phone gives). Events run at the start of their
// frame in file order.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace fw {

class Game;

struct ScriptEvent {
  std::uint64_t frame = 1;
  std::string type;
  std::optional<double> x, y;
  bool stageSpace = false;
  std::string key;
  double seconds = 0;         // stall
  int width = 0, height = 0;  // resize
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the file and the bad event.
std::vector<ScriptEvent> loadScript(const std::string& path);
std::vector<ScriptEvent> parseScript(const std::string& json, const std::string& where = "script");

// Feeds each frame's events to the game, remembering where the pointer was
// sent so that a down or up without a position lands there.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  void apply(Game& game, std::uint64_t frame);
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
  std::optional<core::Vec2> pointer_;
};

}  // namespace fw
