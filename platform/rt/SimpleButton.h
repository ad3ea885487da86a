#pragma once
// A button symbol: up, over and down states shown as the pointer rolls over
// and presses it, and a hit state that is never drawn but is where the
// pointer finds the button (the shown state when there is none). The button
// is the target of its events, not the pieces of its states.
#include "rt/DisplayObject.h"

namespace rt {

class SimpleButton : public DisplayObjectContainer {
 public:
  enum class State { Up, Over, Down };
  SimpleButton(ContainerPtr up, ContainerPtr over, ContainerPtr down, ContainerPtr hit);

  State state() const { return state_; }
  const ContainerPtr& stateObject(State s) const;
  const ContainerPtr& hitState() const { return hit_; }
  bool enabled = true;  // false: stays up and takes no pointer

 protected:
  DisplayObject* pick(core::Vec2 stagePoint, const core::Mat2D& parentMatrix) override;

 private:
  void show(State s);
  ContainerPtr up_, over_, down_, hit_;
  State state_ = State::Up;
  bool pressed_ = false, inside_ = false;
};

}  // namespace rt
