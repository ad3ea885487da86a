#include "tween/Tween.h"

#include <cmath>

namespace tween::detail {

namespace {
// Sums of frame times fall a hair short (ten steps of 0.1 s make 0.999...);
// without this slack such a tween would end one frame late.
constexpr double kSlack = 1e-9;
}  // namespace

bool Tween::drives(const std::string& name) const {
  for (const Channel& c : channels)
    if (c.driven && c.property.name == name) return true;
  return false;
}

void Tween::readStartValues() {
  for (Channel& c : channels) c.start = c.property.get();
}

void Tween::write(double fraction) {
  for (const Channel& c : channels) {
    if (!c.driven) continue;
    // The ends are written as given, not recomputed (0.1 + (0.3 - 0.1) != 0.3).
    if (fraction == 1.0)
      c.property.set(c.end);
    else if (fraction == 0.0)
      c.property.set(c.start);
    else
      c.property.set(c.start + (c.end - c.start) * fraction);
  }
}

bool Tween::advance(double seconds) {
  const double d = options.duration;
  const bool endless = options.repeat < 0;
  const double cycles = endless ? 0 : static_cast<double>(options.repeat) + 1;
  // A yoyo with an even number of cycles comes back to where it started.
  const bool endsAtStart = options.yoyo && !endless && static_cast<long long>(cycles) % 2 == 0;

  if (d <= 0) {
    if (!endless) {
      write(endsAtStart ? 0.0 : 1.0);
      return true;
    }
    // An endless tween of no length runs one cycle per step.
    const bool backwards = options.yoyo && (zeroLengthCycles++ % 2 == 1);
    write(backwards ? 0.0 : 1.0);
    return false;
  }

  elapsed += seconds;
  if (!endless && elapsed >= d * cycles - kSlack) {
    write(endsAtStart ? 0.0 : 1.0);
    return true;
  }
  // Endless tweens fold their clock back so it never loses precision; two
  // cycles keep the yoyo's direction.
  if (endless && elapsed >= 2 * d) elapsed = std::fmod(elapsed, 2 * d);

  const double cycle = std::floor(elapsed / d);
  double t = (elapsed - cycle * d) / d;
  if (t > 1) t = 1;
  const bool backwards = options.yoyo && std::fmod(cycle, 2.0) == 1.0;
  if (backwards) t = 1 - t;
  write(easedFraction(options.ease, t));
  return false;
}

}  // namespace tween::detail
