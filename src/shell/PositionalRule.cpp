#include "shell/PositionalRule.h"

#include <algorithm>
#include <cmath>

// One straight line from the left edge to the right: a ball rolling across the
// middle moves smoothly through the centre instead of jumping half right.
double panForX(double posX, double canvasWidth) { return posX / (canvasWidth / 2) - 1; }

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
