/*
 * Shows one of three state containers as its child and swaps it through show(), driven by
 * listeners the button registers on itself. pick() answers with the button when the hit state is
 * under the pointer, and otherwise falls back to searching the shown state.
 */
#include "rt/SimpleButton.h"

namespace rt {

namespace {
// The button's own state switching runs under this key, apart from the game's listeners.
const std::string kStateKey = "rt.button.state";
}  // namespace

// A missing over state falls back to up and a missing down state to over, so a button given only
// an up state shows it throughout. The fallbacks read members initialised just before, so the
// declaration order of up_, over_ and down_ matters.
SimpleButton::SimpleButton(ContainerPtr up, ContainerPtr over, ContainerPtr down, ContainerPtr hit)
    : up_(up ? up : std::make_shared<DisplayObjectContainer>()),
      over_(over ? over : up_),
      down_(down ? down : over_),
      hit_(std::move(hit)) {
  mouseChildren = false;
  show(State::Up);
  addEventListener(EventType::RollOver, kStateKey, [this](const Event&) {
    inside_ = true;
    show(State::Over);
  });
  addEventListener(EventType::RollOut, kStateKey, [this](const Event&) {
    inside_ = false;
    pressed_ = false;  // a release elsewhere never reaches the button
    show(State::Up);
  });
  addEventListener(EventType::MouseDown, kStateKey, [this](const Event& e) {
    if (e.target != this) return;
    pressed_ = true;
    show(State::Down);
  });
  addEventListener(EventType::MouseUp, kStateKey, [this](const Event& e) {
    pressed_ = false;
    // After a touch no pointer stays hovering, so the button goes back to up.
    show(inside_ && !e.touch ? State::Over : State::Up);
  });
}

const ContainerPtr& SimpleButton::stateObject(State s) const {
  switch (s) {
    case State::Up: return up_;
    case State::Over: return over_;
    case State::Down: return down_;
  }
  return up_;
}

void SimpleButton::show(State s) {
  // enabled is a plain field: changing it alters the picture only at the next show().
  if (!enabled) s = State::Up;
  state_ = s;
  const ContainerPtr& shown = stateObject(s);
  // States may share a container; this avoids taking it out and adding it again.
  if (children().size() == 1 && children().front() == shown) return;
  while (numChildren() > 0) removeChild(children().back());
  addChild(shown);
}

DisplayObject* SimpleButton::pick(core::Vec2 stagePoint, const core::Mat2D& parentMatrix) {
  if (!visible || !mouseEnabled || !enabled) return nullptr;
  const core::Mat2D m = parentMatrix * localMatrix();
  // The hit state sits in the button's space without being a child.
  if (hit_) return pickIn(*hit_, stagePoint, m) ? this : nullptr;
  return DisplayObjectContainer::pick(stagePoint, parentMatrix);
}

}  // namespace rt
