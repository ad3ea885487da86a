#include "fw/Director.h"

#include "fw/Button.h"

namespace fw {

void Director::switchState(std::unique_ptr<State> next) {
  if (next) pending_ = std::move(next);
}

bool Director::applyPendingSwitch() {
  if (!pending_) return false;
  std::unique_ptr<State> entering = std::move(pending_);
  std::unique_ptr<State> leaving = std::move(state_);
  if (onSwap_) onSwap_(leaving.get(), entering.get());
  leaving.reset();  // the old state and all it owns go before the new one starts
  state_ = std::move(entering);
  state_->create();
  return true;
}

void updatePauseProofButtons(Group& group, const Frame& frame) {
  group.forEach([&](const BasicPtr& m) {
    if (!m->exists || !m->active) return;
    if (auto* b = dynamic_cast<Button*>(m.get())) {
      if (b->pauseProof) b->handlePointer(frame);
    } else if (auto* g = dynamic_cast<Group*>(m.get())) {
      updatePauseProofButtons(*g, frame);
    }
  });
}

void Director::update(Frame& frame) {
  // "P" turns the global pause on (and off again); a click also ends it.
  const bool pauseKey = pauseScreen_ && frame.keys.justPressed("P");
  if (pauseKey && !paused_)
    paused_ = true;
  else if (pauseKey)
    paused_ = false;
  frame.paused = paused_;
  if (!paused_) {
    if (state_) state_->update(frame);
    return;
  }
  if (state_) updatePauseProofButtons(*state_, frame);
  if (pauseScreen_) pauseScreen_->update(frame);
  if (frame.mouse.justPressed()) paused_ = false;
}

void Director::render(gfx::Renderer& r) {
  if (state_) state_->render(r);
  // The screen draws over the frozen state in the frames the pause is on.
  if (paused_ && pauseScreen_) pauseScreen_->draw(r);
}

}  // namespace fw
