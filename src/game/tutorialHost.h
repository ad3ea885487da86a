#pragma once
// What the first-game tutorial switches on the board that made it: the HUD
// buttons (quit, restart and the mute sign), the shot input, SHOOT, the power
// gauge, the time bar and, in Survival, the turn's clock. A board hands itself
// over as makeTutorialHost(*this); tests pass a host of their own.
#include <memory>

class tutorialHost {
 public:
  virtual ~tutorialHost() = default;
  virtual void showHudButtons(bool shown) = 0;
  virtual void activateHudButtons(bool active) = 0;
  virtual void setShotInput(bool on) = 0;  // the shot input's `inputModeON`
  virtual void showShootButton() = 0;
  virtual void activateShootButton() = 0;
  virtual void playGauge() = 0;  // the sweep restarted from its lowest value
  virtual void pauseTimeBar() = 0;
  virtual void runTimeBar() = 0;
  virtual void runtimer() = 0;  // Survival's 30-second turn; nothing on other boards
};

template <class Board>
class tutorialHostOf final : public tutorialHost {
 public:
  explicit tutorialHostOf(Board& board) : b_(board) {}

  void showHudButtons(bool shown) override {
    if (b_._quitGameBtn) b_._quitGameBtn->visible = shown;
    if (b_._restartGameBtn) b_._restartGameBtn->visible = shown;
    if (b_._muteSign) b_._muteSign->visible = shown;
  }
  void activateHudButtons(bool active) override {
    if (b_._quitGameBtn) b_._quitGameBtn->active = active;
    if (b_._restartGameBtn) b_._restartGameBtn->active = active;
    if (b_._muteSign && b_._muteSign->_button) b_._muteSign->_button->active = active;
  }
  void setShotInput(bool on) override {
    if (b_._inputController) b_._inputController->inputModeON = on;
  }
  void showShootButton() override {
    if (b_._shootBtn) b_._shootBtn->visible = true;
  }
  void activateShootButton() override {
    if (b_._shootBtn) b_._shootBtn->active = true;
  }
  void playGauge() override {
    if (b_._cueInputForce) b_._cueInputForce->play();
  }
  void pauseTimeBar() override {
    if (b_._timeBar) b_._timeBar->pause();
  }
  void runTimeBar() override {
    if (b_._timeBar) b_._timeBar->run();
  }
  void runtimer() override {
    if constexpr (requires { b_.runtimer(); }) b_.runtimer();
  }

 private:
  Board& b_;
};

template <class Board>
std::unique_ptr<tutorialHost> makeTutorialHost(Board& board) {
  return std::make_unique<tutorialHostOf<Board>>(board);
}
