// The sound manager's rules on a recording output: loops by setting, edition
// and table, stop and fade only on playing loops, the positional silence rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RecordingSound.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"

namespace {

using testsupport::RecordedSound;
using testsupport::SoundLog;

// The fixture holds the log through its own shared pointer, so a test can still read what was
// recorded after the manager has been moved away or destroyed.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings live in one global store, so they are cleared before and after each test. A key
    // left over, such as the device flag, would change which loops the next test hears.
    GlobalVars::vars.clear();
    // The callback gives the manager a table width of 640. Pans are measured from its middle: x =
    // 320 gives 0 and x = 480 gives (480 - 320) / 320 = 0.5.
    manager = std::make_unique<soundManager>(std::make_unique<testsupport::RecordingSoundOutput>(output),
                                             [] { return 640.0; });
  }
  void TearDown() override { GlobalVars::vars.clear(); }
  std::shared_ptr<SoundLog> output = std::make_shared<SoundLog>();
  std::unique_ptr<soundManager> manager;
};

TEST_F(SoundManagerTest, BanksHoldTheHardestSampleTwice) {
  EXPECT_EQ(manager->soundBallStrickArray[0], "soundBallStrick1");
  // Sample 5 fills slots 4 and 5. Strength 50 picks slot 2 and 99.9 picks slot 4 in the tests
  // below, which fits one slot per 20 units, so a full 100 needs slot 5 to exist.
  EXPECT_EQ(manager->soundBallStrickArray[4], "soundBallStrick5");
  EXPECT_EQ(manager->soundBallStrickArray[5], "soundBallStrick5");
  EXPECT_EQ(manager->soundCueStrickArray[5], "soundCueStrick5");
  for (const auto& s : manager->soundBoardEdgeArray) EXPECT_EQ(s, "soundBallBoardEdge");
}

TEST_F(SoundManagerTest, ImpactBanksAreDecodedWhenAskedNotWhenMade) {
  EXPECT_TRUE(output->preloaded.empty());
  manager->preloadImpacts();
  for (const char* name : {"soundBallStrick1", "soundBallStrick5", "soundCueStrick1", "soundCueStrick5",
                           "soundBallBoardEdge", "ballPocketed.mp3"})
    EXPECT_NE(std::find(output->preloaded.begin(), output->preloaded.end(), name), output->preloaded.end()) << name;
}

TEST_F(SoundManagerTest, TurnSoundsAreDecodedOneADrainFromTheSecondOn) {
  // Preloading takes shared ownership, so the fixture's unique pointer is moved in and is null
  // from here on.
  std::shared_ptr<soundManager> shared = std::move(manager);
  core::MainQueue queue;
  soundManager::preloadTurnSounds(shared, queue);
  EXPECT_TRUE(output->preloaded.empty()) << "nothing when asked";
  std::vector<std::size_t> held;
  for (int drain = 0; drain < 5; ++drain) {
    queue.drain(1.0 / 60);
    held.push_back(output->preloaded.size());
  }
  // The first drain decodes nothing, the next three decode one sound each, and the fifth shows
  // that nothing is left. Spreading the work this way keeps three decodes from landing in a single
  // frame.
  EXPECT_EQ(held, (std::vector<std::size_t>{0, 1, 2, 3, 3}));
  // The very sounds a shot's end plays.
  shared->playTransationEnd();
  shared->playFoulShotSound();
  shared->playAchievementSound();
  std::vector<std::string> played;
  for (const auto& p : output->framework) played.push_back(p.name);
  // Comparing whole vectors checks the order as well as the names: the sounds are decoded in the
  // order transition, foul, achievement.
  EXPECT_EQ(output->preloaded, played);
}

TEST_F(SoundManagerTest, TurnSoundsAskedOfAManagerThatIsGoneDecodeNothing) {
  std::shared_ptr<soundManager> shared = std::move(manager);
  core::MainQueue queue;
  soundManager::preloadTurnSounds(shared, queue);
  queue.drain(1.0 / 60);
  queue.drain(1.0 / 60);
  EXPECT_EQ(output->preloaded.size(), 1u);
  // This drops the last owner halfway through the chain, after one of three sounds. The step still
  // queued must neither keep the manager alive nor touch it once it is gone.
  shared.reset();
  queue.drain(1.0 / 60);
  queue.drain(1.0 / 60);
  EXPECT_TRUE(queue.empty()) << "the chain ends with the manager";
  EXPECT_EQ(output->preloaded.size(), 1u);
}

TEST_F(SoundManagerTest, EnvironmentalOffStartsNoLoopButEveryOneShot) {
  keys::environmentalSound.set(false);
  manager->playMainMenuBackSound();
  manager->playGameBackSound();
  EXPECT_TRUE(output->framework.empty());
  // No loop was started, so the handle stays null, and the stop and fade calls that follow have to
  // cope with that.
  EXPECT_EQ(manager->MainMenuBackSound, nullptr);
  // The foul end's stop and the result panel's fade find nothing to act on.
  manager->stopGameBackSound();
  manager->fadeoutGameBackSound();
  manager->stopMainMenuBackSound();

  manager->playTolmBackSound();
  manager->playButtonHoverSound();
  manager->playFoulShotSound();
  ASSERT_EQ(output->framework.size(), 3u);
  EXPECT_EQ(output->framework[0].name, "soundLogoJingle");
  EXPECT_DOUBLE_EQ(output->framework[0].volume, 1.0);
  EXPECT_DOUBLE_EQ(output->framework[1].volume, 0.7);
  EXPECT_FALSE(output->framework[1].loop);
}

TEST_F(SoundManagerTest, MenuLoopFadesInAndStopsOnlyWhilePlaying) {
  keys::environmentalSound.set(true);
  manager->playMainMenuBackSound();
  // The argument is the fade-in time in seconds, 3 when left out. A second start does not stop the
  // first loop; it only replaces the kept handle, which is why handle 0 is still playing at the
  // end.
  manager->playMainMenuBackSound(1);
  ASSERT_EQ(output->framework.size(), 2u);
  EXPECT_EQ(output->framework[0].name, "soundMainMenuBackground");
  EXPECT_TRUE(output->framework[0].loop);
  EXPECT_DOUBLE_EQ(output->framework[0].fadeIn, 3);
  EXPECT_DOUBLE_EQ(output->framework[1].fadeIn, 1);
  EXPECT_EQ(manager->MainMenuBackSound, output->handles[1]);  // the last start is the one kept
  manager->stopMainMenuBackSound();
  EXPECT_FALSE(output->handles[1]->playing);
  EXPECT_TRUE(output->handles[0]->playing);
}

TEST_F(SoundManagerTest, GameLoopsByEditionAndTable) {
  keys::environmentalSound.set(true);
  struct Case {
    Value boardMode;
    std::string loop;
  } web[] = {
      {Value(), "soundgameBackground"}, {Value(0), "soundgameBackground"}, {Value(1), "soundGameBackgrounMusic"}};
  // An unset board mode has to behave like mode 0. The log is emptied for each case, so index 0 is
  // the loop that this case started.
  for (const auto& c : web) {
    output->framework.clear();
    keys::boardMode.assign(c.boardMode);
    manager->playGameBackSound();
    ASSERT_EQ(output->framework.size(), 1u);
    EXPECT_EQ(output->framework[0].name, c.loop);
    EXPECT_DOUBLE_EQ(output->framework[0].volume, 0.1);
    EXPECT_DOUBLE_EQ(output->framework[0].fadeIn, 3);
  }

  output->framework.clear();
  keys::onDevice.set(true);
  // On the device the mode makes no difference: both loops start each time, the ambience at 0.1
  // and the music at 0.3.
  for (int mode : {0, 1}) {
    keys::boardMode.set(mode);
    output->framework.clear();
    manager->playGameBackSound();
    ASSERT_EQ(output->framework.size(), 2u);
    EXPECT_EQ(output->framework[0].name, "soundgameBackground");
    EXPECT_DOUBLE_EQ(output->framework[0].volume, 0.1);
    EXPECT_EQ(output->framework[1].name, "soundGameBackgrounMusic");
    EXPECT_DOUBLE_EQ(output->framework[1].volume, 0.3);
  }
}

TEST_F(SoundManagerTest, DeviceResultFadesOnlyTheAmbienceAndTheFoulEndStopsBoth) {
  keys::environmentalSound.set(true);
  keys::onDevice.set(true);
  manager->playGameBackSound();
  // Handles are logged in the order of starting, ambience first and music second.
  auto ambience = output->handles[0], music = output->handles[1];
  manager->fadeoutGameBackSound();
  EXPECT_DOUBLE_EQ(ambience->fadedOver, 2);
  // A negative value marks a handle that was never asked to fade.
  EXPECT_LT(music->fadedOver, 0);
  EXPECT_TRUE(music->playing);
  manager->stopGameBackSound();
  EXPECT_FALSE(ambience->playing);
  EXPECT_FALSE(music->playing);

  // A loop that has ended is left alone.
  manager->playGameBackSound();
  // The handle list was not cleared, so the second start added entries 2 and 3. Clearing the flag
  // by hand imitates a loop that has ended by itself.
  output->handles[2]->playing = false;
  manager->fadeoutGameBackSound(5);
  EXPECT_LT(output->handles[2]->fadedOver, 0);
}

TEST_F(SoundManagerTest, PositionalSoundsFollowVolumeReverseAndSilence) {
  output->volume = 0.5;
  // Strength scales the output volume: 50 of 100 at volume 0.5 gives 0.25.
  manager->playBallHitBall(50, 100);
  ASSERT_EQ(output->channels.size(), 1u);
  EXPECT_EQ(output->channels[0].name, "soundBallStrick3");  // slot 2
  EXPECT_DOUBLE_EQ(output->channels[0].volume, 0.25);

  output->volume = 1;
  keys::sterioReverse.set(true);
  // The earlier hit is still channel 0, so these two land in 1 and 2. At x = 480 the edge sound's
  // pan of 0.5 is turned to -0.5 by the reverse setting.
  manager->playBallBoardEdge(30, 480);
  manager->playBallPocketed(480);
  EXPECT_DOUBLE_EQ(output->channels[1].pan, -0.5);
  EXPECT_EQ(output->channels[2].name, "ballPocketed.mp3");
  EXPECT_DOUBLE_EQ(output->channels[2].pan, 0.5);   // never reversed
  EXPECT_DOUBLE_EQ(output->channels[2].volume, 1);  // full volume whatever the strength

  output->channels.clear();
  output->mute = true;
  manager->playBallHitBall(80, 10);
  manager->playCueShotSound(80, 10);
  manager->playBallPocketed(10);
  manager->playBallBoardEdge(80, 10);
  EXPECT_TRUE(output->channels.empty());
  output->mute = false;
  // Zero volume has to silence the sounds by itself, so the mute is lifted first.
  output->volume = 0;
  manager->playBallHitBall(80, 10);
  manager->playBallPocketed(10);
  EXPECT_TRUE(output->channels.empty());
}

TEST_F(SoundManagerTest, CueShotPlaysBothBanksDeviceLimitedTo100) {
  keys::onDevice.set(true);
  output->volume = 0.8;
  // Strength 250 is cut to 100, so both sounds play at 0.8 * 1 and not at 0.8 * 2.5.
  manager->playCueShotSound(250, 320);
  ASSERT_EQ(output->channels.size(), 2u);
  EXPECT_EQ(output->channels[0].name, "soundCueStrick5");
  EXPECT_EQ(output->channels[1].name, "soundBallStrick5");
  for (const auto& c : output->channels) {
    EXPECT_DOUBLE_EQ(c.volume, 0.8);
    EXPECT_DOUBLE_EQ(c.pan, 0);
  }
  output->channels.clear();
  manager->playCueShotSound(99.9, 0);
  EXPECT_EQ(output->channels[0].name, "soundCueStrick5");  // slot 4 holds sample 5 as well
  EXPECT_NEAR(output->channels[0].volume, 0.8 * 0.999, 1e-12);
}

}  // namespace
