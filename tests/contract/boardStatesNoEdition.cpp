// Must not compile: a board that does not say which edition it is for.
#include "table/gameLogic.h"

struct timeBar {
  double _timeBonus = 0;
  void pause() {}
};
struct score {
  double _timeBonus = 0;
};
struct board {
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
