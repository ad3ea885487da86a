#pragma once
// How a tween runs. Fields are in the order designated initialisers need:
//   manager.to(target, {{alpha, 0.0}}, {.duration = 0.5, .delay = 1.0});
#include <functional>

#include "tween/Ease.h"
#include "tween/Target.h"

namespace tween {

// One property and the value it goes to. A relative end ("y - 10") is the
// caller's sum, made when the tween is made; the start is read later, when
// the tween starts after its delay.
struct To {
  Property property;
  double end = 0;
};

struct Options {
  double duration = 0;  // seconds of one cycle; 0 jumps to the end at the first step
  double delay = 0;     // seconds before the start values are read
  Ease ease = Ease::QuadOut;
  int repeat = 0;     // extra cycles after the first; -1 repeats without end
  bool yoyo = false;  // every other cycle runs backwards, the same curve reversed
  // On: when this tween starts it takes its properties over from any started
  // tween of the same target that drives them. Off: it leaves them alone
  // (though a later tween with overwrite on still takes over from it).
  bool overwrite = true;
  std::function<void()> onUpdate = nullptr;    // after the values are written, at every step it advances
  std::function<void()> onComplete = nullptr;  // once, after the last cycle's end values
};

}  // namespace tween
