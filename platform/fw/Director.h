#pragma once
// The state half of the frame loop, free of windows and GL so that its rules
// can be tested on their own: the active state, switches asked for at any
// time, the global pause and the pause screen.
//
// Rules (see docs/framework.md):
// - switchState() takes the new state at once (its constructor has run); the
//   swap happens at the next safe point, the start of the next frame. If
//   several switches are asked for before that, the last one wins.
// - At the swap the old state is destroyed, then the enter hook runs, then
//   the new state's create().
// - While paused the state is not updated but is drawn; pause-proof buttons in
//   it still take pointer input; then the pause screen is updated and drawn.
// - A pointer press while paused turns the pause off at the end of that
//   frame's update, so the state never sees the press that resumed it.
// - With a pause screen installed, the key "P" turns the pause on, and off again.
#include <functional>
#include <memory>

#include "fw/Group.h"
#include "fw/State.h"

namespace fw {

class Director {
 public:
  using StateHook = std::function<void(State* leaving, State* entering)>;

  void switchState(std::unique_ptr<State> next);
  // Performs a pending switch; true if one happened.
  bool applyPendingSwitch();
  bool switchPending() const { return pending_ != nullptr; }
  State* state() const { return state_.get(); }

  void setPauseScreen(std::shared_ptr<Group> screen) { pauseScreen_ = std::move(screen); }
  const std::shared_ptr<Group>& pauseScreen() const { return pauseScreen_; }
  bool paused() const { return paused_; }
  void setPaused(bool on) { paused_ = on; }

  // Called at a swap, before the new state's create(): the game object uses it
  // to stop sounds and move the clip layers.
  void onSwap(StateHook hook) { onSwap_ = std::move(hook); }

  void update(Frame& frame);
  void render(gfx::Renderer& r);

 private:
  std::unique_ptr<State> state_, pending_;
  std::shared_ptr<Group> pauseScreen_;
  bool paused_ = false;
  StateHook onSwap_;
};

// Runs the pointer handling of every live pause-proof button under `group`.
void updatePauseProofButtons(Group& group, const Frame& frame);

}  // namespace fw
