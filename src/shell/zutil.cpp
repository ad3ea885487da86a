/*
 * Scales one random draw to a range.
 */
#include "shell/zutil.h"

#include <cmath>

#include "shell/GameAccess.h"

double zutil::randomRange(double minNum, double maxNum, bool _floor) {
  return randomRange(minNum, maxNum, _floor, gameRandom());
}

double zutil::randomRange(double minNum, double maxNum, bool _floor, core::Random& source) {
  // For 1 to 6, a draw of 0.99 gives 5.94, floored 5, plus 1 is 6.
  const double scaled = source.next() * (maxNum - minNum + 1);
  return (_floor ? std::floor(scaled) : scaled) + minNum;
}
