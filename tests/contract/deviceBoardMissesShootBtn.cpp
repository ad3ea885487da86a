// Must not compile: a device board whose SHOOT button is misspelt.
#include "shell/signMute.h"
#include "table/gameLogic.h"

struct timeBar {
  double _timeBonus = 0;
  void pause() {}
};
struct score {
  double _timeBonus = 0;
};
struct board {
  static constexpr Edition edition = Edition::Device;
  shotPhase phase;
  int _shotTaken = 0;
  powerHintLinePtr _powerHintLine;
  std::shared_ptr<timeBar> _timeBar;
  std::shared_ptr<score> _boardScore;
  // The intended mismatch is `_shootButton`. The other members must stay acceptable, or the build
  // would fail for another reason and the test would prove nothing about the button's name.
  fw::ButtonPtr _quitGameBtn, _restartGameBtn, _shootButton;
  std::shared_ptr<signMute> _muteSign;
  cueInputForcePtr _cueInputForce;
};

int main() {
  board b;
  return makeGameLogic(b) ? 0 : 1;
}
