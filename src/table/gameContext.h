#pragma once
// What one game is made of: its edition, its physics world with the contact
// listener on it, the board's list of the balls on the table and the list of
// pocketed balls; and, read through it, the sound manager and the web pointer
// clip. The play state makes one for each game and hands it to its board,
// which hands it to what it builds (balls, pockets, cushions, the shot input),
// the way a physics world makes its bodies: nothing of the table or the boards
// looks these up in the dictionary (the build refuses it, cmake/CheckKeys.cmake).
// The dictionary still holds them under the keys the game names (`physWorld`,
// `ballsOnBoard`, `pocketedItems`, `ContactDispatcher`, `soundManager`, `mouse`),
// written at the moments the start-up, the play state and the board write them.
#include <memory>

#include "shell/DispatcherObject.h"
#include "shell/GameHost.h"
#include "table/contactRecord.h"
#include "table/customContactListener.h"
#include "table/physicsWorld.h"

namespace fw {
class Game;
}
namespace rt {
class MovieClip;
}
class soundManager;

class gameContext {
 public:
  // The game gives the pictures, tweens and clock of everything made on the table.
  gameContext(fw::Game& game, Edition edition);
  ~gameContext();
  gameContext(const gameContext&) = delete;
  gameContext& operator=(const gameContext&) = delete;

  fw::Game& game;
  const Edition edition;
  // Shared: the dictionary may keep the world for a moment after the game.
  const physicsWorldPtr world = std::make_shared<physicsWorld>();
  const std::shared_ptr<ballList> balls = std::make_shared<ballList>();
  const std::shared_ptr<pocketedItemList> pocketed = std::make_shared<pocketedItemList>();
  customContactListener listener;  // appends to `pocketed`

  physicsWorld& physics() const { return *world; }
  // The channel of "handlePocketed", "8ballPocketed" and "8ballFirstTouch".
  DispatcherObject& contacts() const { return *listener.dispatcher; }
  bool device() const { return edition == Edition::Device; }
  // The game object's sound manager (`soundManager`), or null before there is one.
  std::shared_ptr<soundManager> sounds() const;
  // Web: the custom pointer clip on top of the screen (`mouse`), or null.
  std::shared_ptr<rt::MovieClip> pointer() const;

  // The play state, once the world is made: `physWorld`.
  void publishWorld() const;
  // The board, before its score panel, pockets and balls: `ballsOnBoard` and
  // `pocketedItems`, the listener installed on the world, `ContactDispatcher`.
  void publishTable();
};
using gameContextPtr = std::shared_ptr<gameContext>;

// A new game's context with its world published, as the play state makes it.
gameContextPtr makeGameContext(fw::Game& game, Edition edition);
