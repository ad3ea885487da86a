#pragma once
// The device power gauge's sweep time (`shotPowerTimer`, seconds for one
// 1-to-100 sweep): 1.2 at the start of a game, 0.05 shorter for every ball
// other than the cue ball that drops, so the gauge quickens as a game goes on.
//
// It stops at 0.45 s, the quickest sweep a Classic game reaches (after its 15
// object balls): a Survival game that pockets more keeps that pace instead of
// racing to a sweep no one can time and then to none at all (0 and below).
// At 60 frames a second a 0.45 s sweep still shows every fifth of the gauge
// for five frames or more.
#include <algorithm>

namespace powerGauge {

inline constexpr double kStartSweep = 1.2;
inline constexpr double kSweepStep = 0.05;
inline constexpr double kQuickestSweep = 0.45;

inline double sweepAfterDrop(double current) { return std::max(kQuickestSweep, current - kSweepStep); }

}  // namespace powerGauge
