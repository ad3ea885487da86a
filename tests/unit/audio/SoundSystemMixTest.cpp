// Framework sounds and runtime channels, measured in the real mix, which the
// harness lets the mixer make one block at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DiskMix.h"

using namespace audiotest;

namespace {
// One mixer block. A call lands exactly at its mark; windows start a block
// later, clear of the block in which a level steps.
constexpr long kBlock = 512;

// Tone RMS of a window as a fraction of the full-level tone.
double gainAt(const Mix& mix, long from, long to) { return mix.rms(from, to) / kToneRms; }
}  // namespace

TEST(SoundSystemMix, FrameworkLevelIsVolumeTimesGlobalVolume) {
  struct Case {
    double volume, global, gain;
  };
  const Case cases[] = {{1, 1, 1}, {0.5, 1, 0.5}, {1, 0.25, 0.25}, {0.6, 0.5, 0.3}, {0.7, 0, 0}};
  DiskMix disk;
  auto& sys = disk.open();
  auto loop = sys.play("soundTone", 1, true);
  ASSERT_TRUE(loop->isPlaying());
  std::vector<long> marks;
  for (const auto& c : cases) {
    loop->setVolume(c.volume);
    sys.setVolume(c.global);
    marks.push_back(disk.mark());
    disk.run(0.06);
  }
  EXPECT_DOUBLE_EQ(sys.volume(), 0);
  const Mix mix = disk.finish();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const long from = marks[i] + kBlock;
    const long to = from + 1500;
    EXPECT_NEAR(gainAt(mix, from, to), cases[i].gain, 0.015)
        << "volume " << cases[i].volume << " global " << cases[i].global;
  }
}

TEST(SoundSystemMix, MuteSilencesButKeepsPlayingAndUnmuteIsHeardAtOnce) {
  DiskMix disk;
  auto& sys = disk.open();
  auto shot = sys.play("short.wav", 1, false);  // 0.3 s
  const long start = disk.mark();
  disk.run(0.05);
  sys.setMute(true);
  const long muteAt = disk.mark();
  disk.run(0.1);
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_TRUE(sys.muted());
  // A loop started while muted is silent too, but runs.
  auto loop = sys.play("soundTone", 0.5, true);
  disk.run(0.25);
  // The one-shot went on while muted and is over by now.
  EXPECT_FALSE(shot->isPlaying());
  EXPECT_TRUE(loop->isPlaying());
  sys.setMute(false);
  const long unmuteAt = disk.mark();
  disk.run(0.05);
  const Mix mix = disk.finish();

  EXPECT_NEAR(gainAt(mix, start + kBlock, muteAt), 1, 0.02);
  EXPECT_LT(gainAt(mix, muteAt + kBlock, unmuteAt), 0.001);
  // Unmuted: the loop alone, in the first block after the call.
  EXPECT_NEAR(gainAt(mix, unmuteAt + kBlock, unmuteAt + kBlock + 1000), 0.5, 0.02);
}

TEST(SoundSystemMix, FadesAreLinearRampsAndFadeOutStops) {
  DiskMix disk;
  auto& sys = disk.open();
  constexpr double kFade = 0.2;
  auto loop = sys.play("soundTone", 0.8, true, kFade);
  const long inAt = disk.mark();
  disk.run(0.3);
  loop->fadeOut(kFade);
  const long outAt = disk.mark();
  disk.run(0.3);
  EXPECT_FALSE(loop->isPlaying());
  // The documented second way: play, then fade in (no block is mixed between
  // the two calls, as in one frame of the game loop).
  auto again = sys.play("soundTone", 1, true);
  again->fadeIn(kFade);
  const long againAt = disk.mark();
  disk.run(0.3);
  EXPECT_TRUE(again->isPlaying());
  const Mix mix = disk.finish();

  // Sample the ramps every 20 ms; the level steps once per block (11.6 ms),
  // so a ramp runs up to a block behind its straight line: find it within a
  // block of its mark, then hold every sample of it to the line.
  const long fadeFrames = frames(kFade);
  auto worstMiss = [&](long at, double from, double to) {
    double best = 1e9;
    for (long lag = 0; lag <= kBlock; lag += 64) {
      double worst = 0;
      for (long t = 0; t <= fadeFrames; t += frames(0.02)) {
        const double want = from + (to - from) * double(t) / double(fadeFrames);
        const long w = 200, c = at + lag + t;
        worst = std::max(worst, std::abs(gainAt(mix, c - w / 2, c + w / 2) - want));
      }
      best = std::min(best, worst);
    }
    return best;
  };
  EXPECT_LT(worstMiss(inAt, 0, 0.8), 0.07) << "fade in";
  EXPECT_LT(worstMiss(outAt, 0.8, 0), 0.07) << "fade out";
  EXPECT_LT(worstMiss(againAt, 0, 1), 0.07) << "play, then fade in";
  EXPECT_LT(gainAt(mix, outAt + fadeFrames + 6 * kBlock, againAt), 0.001);
}

TEST(SoundSystemMix, PanSplitsEnergyAndIsResetOnChannelReuse) {
  struct Case {
    double pan, left, right;
  };
  const Case cases[] = {{-1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {0.5, 0.5, 1}, {-0.25, 1, 0.75}};
  DiskMix disk;
  // Two runtime channels only, so later plays reuse the channels of earlier ones.
  auto& sys = disk.open({.channels = 4, .frameworkChannels = 2});
  std::vector<long> marks;
  for (const auto& c : cases) {
    EXPECT_TRUE(sys.playChannel("short.wav", 0.8, c.pan));
    marks.push_back(disk.mark());
    disk.run(0.31);
  }
  const Mix mix = disk.finish();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const long from = marks[i] + kBlock, to = from + 2000;
    EXPECT_NEAR(mix.rms(true, from, to) / kToneRms, 0.8 * cases[i].left, 0.02) << "pan " << cases[i].pan;
    EXPECT_NEAR(mix.rms(false, from, to) / kToneRms, 0.8 * cases[i].right, 0.02) << "pan " << cases[i].pan;
  }
}

TEST(SoundSystemMix, RuntimeChannelsIgnoreGlobalVolumeMuteAndStateSwitch) {
  DiskMix disk;
  auto& sys = disk.open();
  sys.setVolume(0.5);
  auto loop = sys.play("soundTone", 1, true);
  // Hard left, so the framework loop alone is heard on the right.
  ASSERT_TRUE(sys.playChannel("short.wav", 0.6, -1));
  const long start = disk.mark();
  disk.run(0.1);
  sys.stopFrameworkSounds();
  const long stopAt = disk.mark();
  EXPECT_FALSE(loop->isPlaying());
  disk.run(0.05);
  sys.setMute(true);
  ASSERT_TRUE(sys.playChannel("short.wav", 0.6, 1));
  const long mutedAt = disk.mark();
  disk.run(0.1);
  const Mix mix = disk.finish();

  EXPECT_NEAR(mix.rms(false, start + kBlock, stopAt) / kToneRms, 0.5, 0.02);
  EXPECT_LT(mix.rms(false, stopAt + kBlock, mutedAt) / kToneRms, 0.001);
  EXPECT_NEAR(mix.rms(true, stopAt + kBlock, mutedAt) / kToneRms, 0.6, 0.02);
  EXPECT_NEAR(mix.rms(false, mutedAt + kBlock, mutedAt + 3000) / kToneRms, 0.6, 0.02);
}

TEST(SoundSystemMix, FullPoolsSkipSilently) {
  DiskMix disk;
  auto& sys = disk.open({.channels = 8, .frameworkChannels = 2});
  int started = 0;
  for (int i = 0; i < 10; ++i) started += sys.playChannel("short.wav", 0.05, 0) ? 1 : 0;
  EXPECT_EQ(started, 6);
  auto a = sys.play("soundTone", 0.1, true);
  auto b = sys.play("soundTone", 0.1, true);
  auto c = sys.play("soundTone", 0.1, true);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
  EXPECT_FALSE(c->isPlaying());
  c->fadeOut(1);  // a handle that never played takes every call
  c->setVolume(1);
  disk.run(0.35);
  // The runtime pool is free again once its one-shots end.
  EXPECT_TRUE(sys.playChannel("short.wav", 0.05, 0));
  disk.finish();
}

TEST(SoundSystemMix, MissingSoundIsSilentAndTracedOnce) {
  DiskMix disk;
  auto& sys = disk.open();
  testing::internal::CaptureStderr();
  auto missing = sys.play("noSuchSound", 1, true);
  EXPECT_FALSE(missing->isPlaying());
  EXPECT_FALSE(sys.playChannel("noSuchSound", 1, 0));
  EXPECT_FALSE(sys.preload("noSuchSound"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("noSuchSound"), std::string::npos);
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  const long at = disk.mark();
  disk.run(0.05);
  const Mix mix = disk.finish();
  EXPECT_LT(mix.rms(at, long(mix.frames())), 0.0001);
}

TEST(SoundSystemMix, ManyLoudSoundsAtOnceStayUnderFullScale) {
  DiskMix disk;
  auto& sys = disk.open();
  // Twelve half-scale tones in phase: a +15.6 dB sum without the limiter.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(sys.playChannel("short.wav", 1.0, 0));
  const long at = disk.mark();
  disk.run(0.35);
  const Mix mix = disk.finish();
  float peak = 0;
  for (std::size_t i = std::size_t(at); i < mix.frames(); ++i) {
    peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
  }
  EXPECT_LT(20 * std::log10(peak), -0.5);
  EXPECT_GT(20 * std::log10(peak), -2.0) << "the limiter should only take off the excess";
}

TEST(SoundSystemMix, SilentRuntimeSoundsTakeNoChannel) {
  DiskMix disk;
  auto& sys = disk.open({.channels = 4, .frameworkChannels = 2});
  // Volume 0 and volumes that round to mixer level 0 are skipped...
  for (double v : {0.0, 0.001, -1.0}) EXPECT_FALSE(sys.playChannel("short.wav", v, 0)) << v;
  // ...and leave both runtime channels free.
  EXPECT_TRUE(sys.playChannel("short.wav", 0.5, 0));
  EXPECT_TRUE(sys.playChannel("short.wav", 0.5, 0));
  EXPECT_FALSE(sys.playChannel("short.wav", 0.5, 0));
  disk.finish();
}
