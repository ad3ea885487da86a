// The sound system without a device, and with damaged or surprising input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "DiskMix.h"
#include "audio/Fade.h"
#include "audio/Pan.h"
#include "audio/SoundSystem.h"

using namespace audiotest;

TEST(SoundSystemSilent, NoDeviceMakesEverythingANoOp) {
  DiskMix disk;  // for the asset folder
  // SDL picks its audio driver from this variable when audio is initialised, so it has to be set
  // before the SoundSystem is built. A name SDL does not know makes that fail, just as on a
  // machine without sound.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  audio::SoundHandle kept;
  {
    audio::SoundSystem sys;
    EXPECT_FALSE(sys.available());
    kept = sys.play("soundTone", 1, true, 1);
    EXPECT_FALSE(kept->isPlaying());
    EXPECT_FALSE(sys.playChannel("soundTone", 1, 0));
    sys.setMute(true);
    sys.setVolume(0.3);
    EXPECT_TRUE(sys.muted());
    EXPECT_DOUBLE_EQ(sys.volume(), 0.3);
    sys.update(0.1);
    sys.stopFrameworkSounds();
  }
  kept->fadeOut(1);
  kept->stop();
  const std::string err = testing::internal::GetCapturedStderr();
  // One newline for the whole capture: the failed start and the refused calls after it share a
  // single trace line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(SoundSystemSilent, DummyDriverPlaysAndHandlesOutliveTheSystem) {
  DiskMix disk;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio::SoundHandle kept;
  {
    audio::SoundSystem sys;
    ASSERT_TRUE(sys.available());
    kept = sys.play("soundTone", 1, true);
    EXPECT_TRUE(kept->isPlaying());
    sys.update(-1);  // a clock going backwards changes nothing
    // NaN compares false with everything, so a check for negative steps does not cover it.
    sys.update(NAN);
    EXPECT_TRUE(kept->isPlaying());
  }
  // Destroying the system ends its sounds. The handle is still held here and must take further
  // calls without reaching the system.
  EXPECT_FALSE(kept->isPlaying());
  kept->setVolume(0.5);
  kept->fadeIn(1);
  kept->stop();
}

TEST(SoundSystemSilent, DamagedNameMapFallsBackToFileNames) {
  DiskMix disk;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The JSON stops before its value. The temporary stream closes at the end of this statement, so
  // the text is on disk before the system is built.
  std::ofstream(disk.soundsDir() / "sounds.json") << "{\"soundTone\": ";
  testing::internal::CaptureStderr();
  audio::SoundSystem sys;
  EXPECT_TRUE(sys.preload("tone.wav"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("sounds.json"), std::string::npos) << err;
}

TEST(SoundSystemSilent, DamagedSoundFileIsSilent) {
  DiskMix disk;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The text starts with the four bytes that open a real Ogg page, so a look at the signature
  // alone would accept it.
  std::ofstream(disk.soundsDir() / "broken.ogg") << "OggS but not really";
  audio::SoundSystem sys;
  EXPECT_FALSE(sys.play("broken.ogg", 1, false)->isPlaying());
  EXPECT_FALSE(sys.playChannel("broken.ogg", 1, 0));
}

TEST(PanLaw, NearSideFullFarSideLinear) {
  struct Case {
    double pan;
    int left, right;
  };
  // At pan 0.5 the left side is 255 * (1 - 0.5) = 127.5, rounded to 128. Values beyond -1 and 1
  // clamp to the ends, and NaN counts as centre.
  const Case cases[] = {{-1, 255, 0},     {0, 255, 255}, {1, 0, 255}, {0.5, 128, 255},
                        {-0.5, 255, 128}, {-3, 255, 0},  {7, 0, 255}, {NAN, 255, 255}};
  for (const auto& c : cases) {
    const auto levels = audio::panLevels(c.pan);
    EXPECT_EQ(levels.left, c.left) << c.pan;
    EXPECT_EQ(levels.right, c.right) << c.pan;
  }
}

TEST(LinearFade, RampsAndHolds) {
  audio::LinearFade fade;
  EXPECT_DOUBLE_EQ(fade.gain(), 1);
  // From 0 to 1 in 2 s: after 0.5 s the gain is 0.5 / 2 = 0.25. A negative step leaves it there,
  // and a step past the end holds the target.
  fade.start(0, 1, 2);
  fade.advance(0.5);
  EXPECT_DOUBLE_EQ(fade.gain(), 0.25);
  fade.advance(-5);
  EXPECT_DOUBLE_EQ(fade.gain(), 0.25);
  fade.advance(10);
  EXPECT_FALSE(fade.active());
  EXPECT_DOUBLE_EQ(fade.gain(), 1);
  // With no duration the target applies at once, without an advance.
  fade.start(0.4, 0, 0);
  EXPECT_DOUBLE_EQ(fade.gain(), 0);
}
