// Looping OGG sounds are streamed: measured in the real mix like every other
// framework sound, and held without their decoded samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "DiskMix.h"

using namespace audiotest;

namespace {
constexpr long kBlock = 512;  // one mixer block: windows start a block after their mark
double gainAt(const Mix& mix, long from, long to) { return mix.rms(from, to) / kToneRms; }

// Largest difference between each sample and the one a tone period (100
// frames) before it: a gap, a repeat or a jump anywhere shows here.
double worstPeriodMiss(const Mix& mix, long from, long to) {
  double worst = 0;
  // Starting at 100 or later keeps i - 100 inside the mix, and the upper bound is cut to the
  // frames written. An empty window gives 0.
  for (long i = std::max(from, 100L); i < std::min(to, long(mix.frames())); ++i) {
    worst = std::max({worst, double(std::abs(mix.left[i] - mix.left[i - 100])),
                      double(std::abs(mix.right[i] - mix.right[i - 100]))});
  }
  return worst;
}
}  // namespace

TEST(SoundSystemStream, LoopPlaysAtItsLevelAcrossTheWrapAndKeepsMuteAndFades) {
  DiskMix disk;
  auto& sys = disk.open();
  auto loop = sys.play("toneLoop.ogg", 0.5, true);
  ASSERT_TRUE(loop->isPlaying());
  EXPECT_EQ(sys.streamsPlaying(), 1);
  EXPECT_FALSE(sys.decoded("toneLoop.ogg")) << "a streamed loop is never decoded whole";
  const long start = disk.mark();
  disk.run(2.3);  // the 1 s loop wraps twice
  // The global volume multiplies the sound's own: 0.5 * 0.5 = 0.25, the level expected both before
  // the mute and after it.
  sys.setVolume(0.5);
  const long halfAt = disk.mark();
  disk.run(0.1);
  sys.setMute(true);
  const long muteAt = disk.mark();
  disk.run(0.1);
  EXPECT_TRUE(loop->isPlaying());
  sys.setMute(false);
  const long unmuteAt = disk.mark();
  disk.run(0.1);
  loop->fadeOut(0.1);
  // Twice the fade's length, so a late update still finishes the ramp and the last 3000 frames
  // hold only what follows it.
  disk.run(0.2);
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_EQ(sys.streamsPlaying(), 0);
  const Mix mix = disk.finish();

  EXPECT_NEAR(gainAt(mix, start + kBlock, halfAt), 0.5, 0.02);
  // The window opens two blocks after the mark because each sample is compared with one 100 frames
  // earlier. After a single block that earlier sample could still lie in the silence before the
  // loop began, and the onset would count as a jump.
  EXPECT_LT(worstPeriodMiss(mix, start + 2 * kBlock, halfAt), 0.01) << "the wrap is heard";
  EXPECT_NEAR(gainAt(mix, halfAt + kBlock, muteAt), 0.25, 0.02);
  EXPECT_LT(gainAt(mix, muteAt + kBlock, unmuteAt), 0.001);
  EXPECT_NEAR(gainAt(mix, unmuteAt + kBlock, unmuteAt + kBlock + 2000), 0.25, 0.02);
  EXPECT_LT(gainAt(mix, long(mix.frames()) - 3000, long(mix.frames())), 0.001) << "faded out";
}

TEST(SoundSystemStream, TwoLoopsAtOnceAndAStateSwitchEndsBoth) {
  DiskMix disk;
  auto& sys = disk.open();
  auto a = sys.play("toneLoop.ogg", 0.3, true);
  // The same file again, this time with a fade in: each play needs its own stream and position, so
  // the count goes to 2.
  auto b = sys.play("toneLoop.ogg", 0.3, true, 0.05);
  EXPECT_EQ(sys.streamsPlaying(), 2);
  disk.run(0.2);
  sys.stopFrameworkSounds();
  const long stopAt = disk.mark();
  // Handles and the stream count change within the call itself, before another frame runs. The mix
  // follows at the next block, which is why its silent window starts at stopAt + kBlock.
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(sys.streamsPlaying(), 0);
  disk.run(0.1);
  // A new play after the switch streams from the start again.
  auto again = sys.play("toneLoop.ogg", 1, true);
  EXPECT_EQ(sys.streamsPlaying(), 1);
  const long againAt = disk.mark();
  disk.run(0.1);
  const Mix mix = disk.finish();
  // Shows that the loops were heard before the switch, so the silence after it means something.
  // The sum of two equal tones depends on their phase, hence only a loose lower bound.
  EXPECT_GT(gainAt(mix, stopAt - 2000, stopAt), 0.1);
  EXPECT_LT(gainAt(mix, stopAt + kBlock, againAt), 0.001);
  EXPECT_NEAR(gainAt(mix, againAt + kBlock, againAt + kBlock + 2000), 1, 0.02);
}

TEST(SoundSystemStream, MissingAndDamagedLoopsAreSilentAndTracedOnce) {
  DiskMix disk;
  // One loop has a file that cannot be decoded and the other, gone.ogg, has no file at all, so
  // both ways of failing are covered.
  std::ofstream(disk.soundsDir() / "broken.ogg") << "OggS but not really";
  auto& sys = disk.open();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sys.play("broken.ogg", 1, true)->isPlaying());
  EXPECT_FALSE(sys.play("gone.ogg", 1, true)->isPlaying());
  const std::string first = testing::internal::GetCapturedStderr();
  EXPECT_NE(first.find("broken.ogg"), std::string::npos) << first;
  EXPECT_NE(first.find("gone.ogg"), std::string::npos) << first;
  // A second capture keeps the repeated plays apart from the first ones: they must fail again but
  // print nothing, since each name was already traced.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sys.play("broken.ogg", 1, true)->isPlaying());
  EXPECT_FALSE(sys.play("gone.ogg", 1, true)->isPlaying());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(sys.streamsPlaying(), 0);
  const long at = disk.mark();
  disk.run(0.05);
  const Mix mix = disk.finish();
  EXPECT_LT(mix.rms(at, long(mix.frames())), 0.0001);
}
