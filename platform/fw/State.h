#pragma once
// One screen of the game. Exactly one state is active; switching discards the
// old one with everything it owns, its clip layer included.
#include "fw/Group.h"
#include "rt/DisplayObject.h"

namespace fw {

class State : public Group {
 public:
  State();
  // Runs once when the state becomes active (after the previous one is gone).
  virtual void create() {}
  // Called on every drawn frame, paused or not; draws the members by default.
  virtual void render(gfx::Renderer& r) { draw(r); }

  // Runtime display children of this state, shown above the canvas inside the
  // game object and discarded with the state.
  const rt::ContainerPtr& clipLayer() const { return clipLayer_; }

 private:
  rt::ContainerPtr clipLayer_;
};

}  // namespace fw
