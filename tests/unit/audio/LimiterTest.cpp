// The output limiter on its own: level restored below the ceiling, peaks
// held under it, recovery after a burst, blocks of any size alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/Limiter.h"

using audio::Limiter;

namespace {
constexpr int kRate = 44100;
constexpr int kL = Limiter::kLookAhead;

// Interleaved stereo at the mixer's headroom for a mix whose level is `amp`
// (1 = full scale) shaped by env(i).
template <class Env>
std::vector<std::int16_t> signal(int frames, double amp, Env env) {
  std::vector<std::int16_t> out(std::size_t(2 * frames));
  for (int i = 0; i < frames; ++i) {
    const double s = amp * env(i) * std::sin(2 * M_PI * 997.0 * i / kRate) * Limiter::kHeadroom;
    out[2 * i] = out[2 * i + 1] = std::int16_t(std::lround(s * 32767));
  }
  return out;
}

double peakOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  double p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i] / 32768.0));
  return p;
}

std::vector<std::int16_t> limited(std::vector<std::int16_t> s, int block) {
  Limiter lim(kRate);
  const int frames = int(s.size() / 2);
  for (int at = 0; at < frames; at += block) lim.process(s.data() + 2 * at, std::min(block, frames - at));
  return s;
}
}  // namespace

TEST(Limiter, BelowTheCeilingTheMixPassesAtFullLevelOnlyDelayed) {
  for (double amp : {0.01, 0.3, 0.85}) {
    const auto in = signal(4000, amp, [](int) { return 1.0; });
    const auto out = limited(in, 512);
    for (int i = kL; i < 4000; ++i) {
      ASSERT_NEAR(out[2 * i], in[2 * (i - kL)] / Limiter::kHeadroom, 4.0) << "amp " << amp << " frame " << i;
    }
  }
}

TEST(Limiter, PilesOfImpactsStayUnderTheCeiling) {
  struct Case {
    const char* what;
    double amp;
  };
  // A sum of up to 4x full scale still fits the mixer's 16-bit sum at the headroom.
  const Case cases[] = {{"just over", 1.05}, {"+6 dB", 2.0}, {"+11 dB", 3.6}};
  for (const auto& c : cases) {
    // A sharp hit: full at once, decaying over 30 ms.
    const auto in = signal(6000, c.amp, [](int i) { return std::exp(-i / (0.03 * kRate)); });
    const auto out = limited(in, 512);
    EXPECT_LE(peakOf(out), Limiter::kCeiling + 1e-3) << c.what;
    EXPECT_GT(peakOf(out), Limiter::kCeiling - 0.05) << c.what << ": pulled down too far";
  }
}

TEST(Limiter, GainRecoversAfterABurstAndTheQuietTailIsUntouched) {
  // 50 ms at +6 dB, then a steady -20 dB tone.
  const int burst = kRate / 20;
  const auto in = signal(kRate, 1.0, [&](int i) { return i < burst ? 2.0 : 0.1; });
  const auto out = limited(in, 512);
  // Within a few release times the tail is back at its own level.
  const int settled = burst + int(6 * Limiter::kReleaseSeconds * kRate);
  const double tail = peakOf(out, std::size_t(2 * settled));
  EXPECT_NEAR(tail, 0.1, 0.005);
  EXPECT_LE(peakOf(out), Limiter::kCeiling + 1e-3);
}

TEST(Limiter, BlockSizeDoesNotChangeTheOutput) {
  const auto in = signal(5000, 2.5, [](int i) { return (i / 700) % 2 ? 1.0 : 0.2; });
  EXPECT_EQ(limited(in, 512), limited(in, 37));
  EXPECT_EQ(limited(in, 512), limited(in, 1));
}
