#pragma once
// A small display-object stand-in for the tween tests.
#include <memory>
#include <string>

#include "tween/Manager.h"

struct Box {
  double x = 0;
  double y = 0;
  double alpha = 1;
};

inline tween::Property xOf(Box& b) { return tween::number("x", b.x); }
inline tween::Property yOf(Box& b) { return tween::number("y", b.y); }
inline tween::Property alphaOf(Box& b) { return tween::number("alpha", b.alpha); }

// Steps the manager `frames` times by `dt`.
inline void run(tween::Manager& m, int frames, double dt = 1.0 / 60) {
  for (int i = 0; i < frames; ++i) m.step(dt);
}
