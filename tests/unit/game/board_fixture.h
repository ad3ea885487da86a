#pragma once
// A real board of either edition in a headless game with its own store
// folder, and the events of a shot raised by hand: strike, contacts, the
// black first, pocketings and the end of the shot.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "fw/Game.h"
#include "game/classicBoard.h"
#include "game/clearTableBoard.h"
#include "game/defaultBoard.h"
#include "menu/MenuStore.h"
#include "saved_store.h"
#include "services/Config.h"
#include "shell/EventNames.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "startup/Main.h"
#include "store/Registry.h"
#include "store/SharedObject.h"
#include "table/gameContext.h"
#include "table/physicsWorld.h"
#include "tween/Manager.h"

namespace boardtest {

class BoardTest : public ::testing::Test {
 public:
  void start(Edition edition, nlohmann::json storeBefore = nlohmann::json::object()) {
    GlobalVars::vars.clear();
    fw::GameConfig c;
    c.headless = true;
    c.windowWidth = 640;
    c.windowHeight = edition == Edition::Web ? 390 : 375;
    game = std::make_unique<fw::Game>(c);
    storeFolder = std::make_unique<TempFolder>("vantrel-board-test");
    storeDir = storeFolder->path;
    game->store().useFolder(storeDir);
    auto so = game->store().getLocal(storeKeys::storeName);
    for (const auto& [k, v] : storeBefore.items()) so->set(k, v);
    EXPECT_TRUE(so->flush()) << "the board's store could not be seeded";
    main = Main::create(*game, edition, services::Config{});
    // Quitting a board leaves for a menu; a bare state stands in for the title menu here.
    main->menuStateMaker = [](GameHost&, rt::BitmapDataPtr) { return std::make_unique<fw::State>(); };
    menuStore::copyIntoDictionary(*so, edition == Edition::Web);  // as the menu does on entry
    keys::radius.set(13);
    keys::physScale.set(30);
    keys::gamePaused.endLeft();
    keys::cueHitPower.set(5);
    keys::showHowTo.set(nlohmann::json::array({1, 1, 1}));
    if (!keys::cuehint.isSet()) keys::cuehint.set(true);
    if (!keys::hints.isSet()) keys::hints.set(true);
    newBoard(edition);
  }

  // The next game on the same host: a fresh context and a board of that edition on it.
  void newBoard(Edition edition) {
    context = makeGameContext(*game, edition);
    world = context->world;
    if (edition == Edition::Web) {
      board = std::make_shared<defaultBoard>(*main, context);
    } else {
      board = std::make_shared<classicBoard>(*main, context);
    }
  }

  void TearDown() override {
    board.reset();
    world.reset();
    context.reset();
    main.reset();
    GlobalVars::vars.clear();
    game.reset();
    storeFolder.reset();
  }

  // What a restarted game would read: the store's file, not the live object.
  std::shared_ptr<store::SharedObject> saved() const { return storeOnDisk(storeDir); }

  ballPtr ballOf(int id) const {
    for (const auto& b : *board->ballsOnBoard) {
      if (b->id == id) return b;
    }
    return nullptr;
  }
  DispatcherObject& contacts() const { return *board->contact_listener.dispatcher; }

  // The strike as the shot input makes it.
  void strike(double timeBonus = 0) {
    board->_boardScore->_timeBonus = timeBonus;
    board->_shotTaken += 1;
    board->phase.strike();
  }
  void cueTouches(std::vector<int> ids) {
    for (int id : ids) board->_cueBall->getContacts().push_back({0, id});
  }
  // The listener's "8ballFirstTouch" after the cue ball met a ball.
  void cueMeets(int id) {
    cueTouches({id});
    const auto& list = board->_cueBall->getContacts();
    for (const auto& r : list) {
      if (r.id <= 0) continue;
      if (r.id == 6) {
        contacts().setParam(std::make_shared<firstTouchRecord>(firstTouchRecord{board->_cueBall}));
        contacts().dispatch(events::eightBallFirstTouch);
      }
      break;
    }
  }
  void pocket(int id) {
    ballPtr b = ballOf(id);
    ASSERT_TRUE(b) << "ball " << id << " is not on the table";
    auto p = std::dynamic_pointer_cast<::pocket>(board->tableBottom->members().front());
    contacts().setParam(std::make_shared<pocketingRecord>(pocketingRecord{b, p}));
    if (id == 6) contacts().dispatch(events::eightBallPocketed);
    contacts().dispatch(events::handlePocketed);
  }
  // Takes balls off the table without a shot (to reach the final shot).
  void clearAllBut(std::vector<int> keep) {
    for (int id = 1; id <= 15; ++id) {
      if (std::find(keep.begin(), keep.end(), id) != keep.end()) continue;
      strike(0);
      cueMeets(id);
      pocket(id);
      endShot();
    }
  }
  // Runs tweens (pocketing animations, count-ups) to their end, then judges
  // the shot as the board's update would.
  void settle(double seconds = 3) {
    for (double t = 0; t < seconds; t += 1.0 / 60) game->tweens().step(1.0 / 60);
  }
  // Frames as the play state runs them: tweens, the world's step unless
  // paused, then the board (its end-of-shot test included).
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->tweens().step(1.0 / 60);
      if (!keys::gamePaused.on()) world->step(1.0f / 60, 10, 10);
      fw::Frame f{1.0 / 60, game->mouse(), game->keys(), false, std::uint64_t(++frame_), game.get()};
      board->update(f);
    }
  }
  // Frames until the board has judged the shot and every tween has ended
  // (at most 30 s of them: a shot that never ends fails the test).
  void endShot() {
    for (int i = 0; i < 1800; ++i) {
      frames(1);
      if (!board->boardState && !game->tweens().exists()) return;
      if (keys::gamePaused.on()) {
        if (board->gameEnd) return;  // the result panel or the foul-end dialog
        break;
      }
    }
    if (!board->gameEnd) ADD_FAILURE() << "the shot did not end";
  }

  std::unique_ptr<fw::Game> game;
  std::shared_ptr<Main> main;
  gameContextPtr context;
  physicsWorldPtr world;  // the context's
  std::shared_ptr<clearTableBoard> board;
  std::unique_ptr<TempFolder> storeFolder;
  std::filesystem::path storeDir;

 private:
  int frame_ = 0;
};

}  // namespace boardtest
