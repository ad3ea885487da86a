#pragma once
// The game object and what it owns, reached through the dictionary's `game`.
// Every accessor but mainGame() throws std::logic_error before the game object
// exists (the web edition makes it only once the pre-game advert is over).
#include "core/Clock.h"
#include "core/Random.h"

namespace fw {
class Game;
}
namespace tween {
class Manager;
}
namespace audio {
class SoundSystem;
}
namespace rt {
class Stage;
}
namespace store {
class Registry;
}
class GameHost;

GameHost* mainGame();  // null until the game object is made
fw::Game& fwGame();
core::Random& gameRandom();
tween::Manager& gameTweens();
audio::SoundSystem& gameSound();
core::Clock& gameClock();
rt::Stage& gameStage();
store::Registry& gameStores();  // the local stores, e.g. "drennikOsData"
