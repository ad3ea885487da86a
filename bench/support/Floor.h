#pragma once
// The driver's own cost of a frame: the current GL context's window cleared
// and swapped, nothing else drawn. Benches print it beside their figures, so
// a frame's cost is read against what the driver takes for an empty one in
// the same run.
#include "Measure.h"

namespace bench {

struct FloorFigures {
  Samples thread;  // ms a frame, this thread
  double all = 0;  // ms a frame, every thread
  int frames = 0;
};

// `frames` frames of clear and swap on the current context's window, each
// waited for (glFinish), as the headless frame loop does. The GL state it
// touches (framebuffer, scissor, clear colour) is put back.
FloorFigures measureFloor(int frames);

// "  floor (clear and swap only): median 0.123 ms = 0.7 % of a core at 60 fps; all threads 1.2 %"
void printFloor(const FloorFigures& f);

}  // namespace bench
