#pragma once
// How an impact of a given strength at a canvas x is heard: which sample of a
// six-slot bank, how loud and where in the stereo field.

struct PositionalPlayback {
  int slot = 0;       // 0 softest .. 5 hardest
  double volume = 0;  // 0..1, already scaled by the global volume
  double pan = 0;     // -1 left .. 1 right
};

// Pan of a canvas x: -1 at the left edge, 0 at the centre, 1 at the right edge.
double panForX(double posX, double canvasWidth);

PositionalPlayback positionalPlayback(double strength, double posX, double globalVolume, bool stereoReversed,
                                      double canvasWidth);
