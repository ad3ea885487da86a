#pragma once
// Stereo pan law for the mixer's per-channel panning: the near side stays at
// full level, the far side falls linearly to silence at the edge.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace audio {

struct PanLevels {
  std::uint8_t left = 255;
  std::uint8_t right = 255;
};

// pan: -1 hard left, 0 centre, 1 hard right; values outside are clamped and
// NaN counts as centre (positional callers compute it from physics).
inline PanLevels panLevels(double pan) {
  if (!(pan == pan)) pan = 0;
  pan = std::clamp(pan, -1.0, 1.0);
  auto level = [](double g) { return std::uint8_t(std::lround(255.0 * g)); };
  return {level(pan > 0 ? 1 - pan : 1.0), level(pan < 0 ? 1 + pan : 1.0)};
}

}  // namespace audio
