/*
 * Looks the game object up in the dictionary on each call and caches nothing; the accessors below
 * go through fwGame(), whose null check throws for them.
 */
#include "shell/GameAccess.h"

#include <stdexcept>

#include "fw/Game.h"
#include "shell/GameHost.h"
#include "shell/GameKey.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"

// The raw pointer shares no ownership: the dictionary's entry must keep the object alive.
GameHost* mainGame() { return keys::game.get().get(); }

fw::Game& fwGame() {
  GameHost* main = mainGame();
  if (!main) throw std::logic_error("no game object in the dictionary yet");
  return main->framework();
}

core::Random& gameRandom() { return fwGame().random(); }
tween::Manager& gameTweens() { return fwGame().tweens(); }
audio::SoundSystem& gameSound() { return fwGame().sound(); }
core::Clock& gameClock() { return fwGame().clock(); }
rt::Stage& gameStage() { return fwGame().stage(); }
store::Registry& gameStores() { return fwGame().store(); }
