#include "shell/PositionalRule.h"

#include <algorithm>
#include <cmath>

double panForX(double posX, double canvasWidth) {
  const double half = canvasWidth / 2;
  return posX > half ? posX / canvasWidth : posX / half - 1;
}

PositionalPlayback positionalPlayback(double strength, double posX, double globalVolume, bool stereoReversed,
                                      double canvasWidth) {
  PositionalPlayback p;
  p.volume = strength >= 100 ? globalVolume : globalVolume * strength / 100;
  // Negative strengths never come from the physics, but keep them in the bank.
  p.slot = std::clamp(int(std::floor(strength / 20)), 0, 5);
  p.pan = panForX(posX, canvasWidth);
  if (stereoReversed) p.pan = -p.pan;
  return p;
}
