#pragma once
// The manager's record of one tween. Internal to the tween module: callers
// hold a TweenHandle.
#include <vector>

#include "tween/Options.h"
#include "tween/Target.h"

namespace tween::detail {

struct Channel {
  Property property;
  double start = 0;
  double end = 0;
  bool driven = true;  // false once a newer tween has taken the property over
};

enum class Phase { Delayed, Running, Finished, Killed };

struct Tween {
  Target target;
  std::vector<Channel> channels;
  Options options;
  Phase phase = Phase::Delayed;
  bool paused = false;
  double delayLeft = 0;
  double elapsed = 0;              // seconds since the start, over all cycles
  long long zeroLengthCycles = 0;  // cycles run by an endless tween of duration 0

  // Delayed, running or paused, and not yet dropped for a dead target.
  bool live() const { return (phase == Phase::Delayed || phase == Phase::Running) && target.alive(); }
  bool drives(const std::string& name) const;

  // Reads the start values from the target.
  void readStartValues();
  // Moves on by `seconds` of running time and writes the values; returns true
  // when the last cycle has ended (the end values are then written exactly).
  bool advance(double seconds);

 private:
  void write(double fraction);
};

}  // namespace tween::detail
