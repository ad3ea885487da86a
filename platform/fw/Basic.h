#pragma once
// The root of every framework object: the flags the frame loop honours and the
// two per-frame hooks. A plain non-display object is just a Basic.
#include <memory>

#include "fw/Frame.h"

namespace gfx {
class Renderer;
}

namespace fw {

class Basic {
 public:
  virtual ~Basic() = default;

  bool exists = true;   // false: neither updated nor drawn
  bool active = true;   // false: not updated (the parent checks)
  bool visible = true;  // false: not drawn by its parent (a direct draw() still draws)
  bool alive = true;    // game-level "dead" flag; kill() clears it

  void kill() { exists = alive = false; }
  void revive() { exists = alive = true; }

  // Lets go of what the object holds; groups pass it on to their members.
  virtual void destroy() {}

  virtual void update(Frame& frame) {}
  virtual void draw(gfx::Renderer& r) {}
};
using BasicPtr = std::shared_ptr<Basic>;

}  // namespace fw
