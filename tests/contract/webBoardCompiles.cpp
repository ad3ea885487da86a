// Must compile: the smallest web board the shot input accepts.
#include "table/gameLogic.h"

struct timeBar {
  double _timeBonus = 0;
  void pause(bool) {}
};
struct score {
  double _timeBonus = 0;
};
struct board {
  static constexpr Edition edition = Edition::Web;
  shotPhase phase;
  int _shotTaken = 0;
  powerHintLinePtr _powerHintLine;
  std::shared_ptr<timeBar> _timeBar;
  std::shared_ptr<score> _boardScore;
};

int main() {
  board b;
  return makeGameLogic(b) ? 0 : 1;
}
