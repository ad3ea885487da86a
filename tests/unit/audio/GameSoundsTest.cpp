// The committed game sounds: every name the game plays decodes through the
// mixer (OGG natively here, and the same files in the browser).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "audio/SoundSystem.h"
#include "core/Paths.h"

TEST(GameSounds, EveryMappedNameLoads) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("VANTREL_ASSETS", VANTREL_ASSET_DIR, 1);
  std::ifstream in(core::assetPath("sounds/sounds.json"));
  ASSERT_TRUE(in) << "no lib/sounds/sounds.json";
  const auto names = nlohmann::json::parse(in);
  audio::SoundSystem sys;
  ASSERT_TRUE(sys.available());
  for (const auto& [name, file] : names.items()) EXPECT_TRUE(sys.preload(name)) << name << " -> " << file;
  // Sounds the game plays by these exact names.
  for (const char* name : {"soundBallStrick5", "soundCueStrick1", "soundBallBoardEdge", "ballPocketed.mp3",
                           "soundgameBackground", "soundGameBackgrounMusic", "transitionEnd.mp3"}) {
    EXPECT_TRUE(names.contains(name)) << name;
  }
  unsetenv("VANTREL_ASSETS");
}

TEST(GameSounds, BackgroundLoopsStreamSideBySide) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("VANTREL_ASSETS", VANTREL_ASSET_DIR, 1);
  audio::SoundSystem sys;
  ASSERT_TRUE(sys.available());
  int playing = 0;
  for (const char* loop : {"soundMainMenuBackground", "soundgameBackground", "soundGameBackgrounMusic"}) {
    EXPECT_TRUE(sys.play(loop, 1, true)->isPlaying()) << loop;
    EXPECT_EQ(sys.streamsPlaying(), ++playing) << loop;
    EXPECT_FALSE(sys.decoded(loop)) << loop << " decoded whole";
  }
  unsetenv("VANTREL_ASSETS");
}
