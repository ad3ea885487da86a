#pragma once
// Keeps the summed mix under full scale. Every channel is mixed at kHeadroom
// (so the mixer's 16-bit sum has room for a break's pile of impacts), and the
// limiter restores the level and pulls only the peaks that would pass the
// ceiling down. Look-ahead: the gain is already down when a peak leaves the
// delay line, and it ramps there over the whole look-ahead, so no step is
// heard. Below the ceiling the gain is exactly 1: quiet passages never pump.
#include <array>
#include <cstdint>

namespace audio {

class Limiter {
 public:
  static constexpr double kHeadroom = 0.25;  // -12 dB per channel before the sum
  static constexpr double kCeiling = 0.89;   // about -1 dBFS
  static constexpr int kLookAhead = 32;      // frames (0.7 ms at 44.1 kHz)
  static constexpr double kReleaseSeconds = 0.08;

  explicit Limiter(int rate = 44100);

  // In place on interleaved 16-bit stereo made at kHeadroom. The output lags
  // the input by kLookAhead frames.
  void process(std::int16_t* frames, int count);
  // Gain applied to the frame that left the delay line last (1 = untouched).
  double gain() const { return gain_; }

 private:
  double releaseStep_;
  std::array<double, kLookAhead + 1> needed_{};  // required gains, newest at head_
  std::array<double, kLookAhead> held_{};        // held gains fed to the ramp
  std::array<std::int16_t, 2 * kLookAhead> delay_{};
  int head_ = 0;
  int slot_ = 0;
  double released_ = 1;
  double gain_ = 1;
};

// The per-channel effect that applies kHeadroom; registered at every play,
// since the mixer drops a channel's effects when it finishes.
void attachHeadroom(int channel);

}  // namespace audio
