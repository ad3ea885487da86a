#pragma once
// Drives the main queue the way the frame loop does: one drain per frame.
#include "core/Clock.h"
#include "core/MainQueue.h"

struct Frames {
  core::MainQueue queue;
  core::Clock clock;
  Frames() { clock.useVirtualTime(); }
  void step(double dt = 1.0 / 60) {
    clock.advance(dt);
    queue.drain(dt);
  }
  void run(double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) step(dt);
  }
};
