/*
 * Builds one game's shared objects and publishes them in two stages. makeGameContext() publishes
 * the world at once; publishTable() later publishes the lists and installs the listener, so
 * contacts before that call go unreported.
 */
#include "table/gameContext.h"

#include "fw/Game.h"
#include "rt/MovieClip.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"

// `pocketed` is declared before `listener`, so it exists when the listener takes it.
gameContext::gameContext(fw::Game& game, Edition edition)
    : game(game), edition(edition), listener(game.clock(), pocketed, [this] { return sounds(); }) {}

// The world may outlive us in the dictionary: it must not call back into the listener.
gameContext::~gameContext() { world->SetContactListener(nullptr); }

gameContextPtr makeGameContext(fw::Game& game, Edition edition) {
  auto context = std::make_shared<gameContext>(game, edition);
  context->publishWorld();
  return context;
}

// Looked up on each call, so a manager set later is still found.
std::shared_ptr<soundManager> gameContext::sounds() const { return keys::soundManager.get(); }

std::shared_ptr<rt::MovieClip> gameContext::pointer() const { return keys::mouse.get(); }

void gameContext::publishWorld() const { keys::physWorld.set(world); }

void gameContext::publishTable() {
  keys::ballsOnBoard.set(balls);
  keys::pocketedItems.set(pocketed);
  world->SetContactListener(&listener);
  keys::contactDispatcher.set(listener.dispatcher);
}
