#include "table/gameContext.h"

#include "fw/Game.h"
#include "shell/Keys.h"

gameContext::gameContext(fw::Game& game) : game(game), listener(game.clock(), pocketed) {}

// The world may outlive us in the dictionary: it must not call back into the listener.
gameContext::~gameContext() { world->SetContactListener(nullptr); }

gameContextPtr makeGameContext(fw::Game& game) {
  auto context = std::make_shared<gameContext>(game);
  context->publishWorld();
  return context;
}

void gameContext::publishWorld() const { keys::physWorld.set(world); }

void gameContext::publishTable() {
  keys::ballsOnBoard.set(balls);
  keys::pocketedItems.set(pocketed);
  world->SetContactListener(&listener);
  keys::contactDispatcher.set(listener.dispatcher);
}
