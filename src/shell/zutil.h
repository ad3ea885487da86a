#pragma once
// Random draws for the device boards and pop-ups.
#include "core/Random.h"

class zutil {
 public:
  // With flooring: a whole number from minNum to maxNum inclusive. Without:
  // a real in [minNum, maxNum + 1). Draws from the game's random source.
  static double randomRange(double minNum, double maxNum, bool _floor = true);
  static double randomRange(double minNum, double maxNum, bool _floor, core::Random& source);
};
