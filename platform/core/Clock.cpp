/*
 * Reads elapsed time from SDL's performance counter until useVirtualTime() switches it to a stored
 * value.
 */
#include "core/Clock.h"

#include <SDL.h>

#include <cmath>

namespace core {

Clock::Clock() : startTicks_(SDL_GetPerformanceCounter()) {}

double Clock::seconds() const {
  if (virtual_) return virtualSeconds_;
  return double(SDL_GetPerformanceCounter() - startTicks_) / double(SDL_GetPerformanceFrequency());
}

std::int64_t Clock::millis() const { return std::int64_t(std::floor(seconds() * 1000.0)); }

void Clock::useVirtualTime() {
  // Taken before the switch, so time carries on without a jump.
  virtualSeconds_ = seconds();
  virtual_ = true;
}

void Clock::advance(double s) {
  if (virtual_) virtualSeconds_ += s;
}

}  // namespace core
