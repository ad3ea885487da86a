#pragma once
// The millisecond clock the game reads (strike time, contact times, time bar).
// In a headless run it is driven by the fixed frame time so that runs repeat.
#include <cstdint>

namespace core {

class Clock {
 public:
  Clock();
  // Whole milliseconds since the clock was made.
  std::int64_t millis() const;
  // Seconds since start, fractional.
  double seconds() const;
  // Switch to a virtual clock that only advance() moves.
  void useVirtualTime();
  bool isVirtual() const { return virtual_; }
  void advance(double seconds);

 private:
  bool virtual_ = false;
  double virtualSeconds_ = 0;
  std::uint64_t startTicks_ = 0;
};

}  // namespace core
