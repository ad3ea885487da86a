#pragma once
// A headless framework (no shell game object: the table's pieces take the
// framework from their constructors), a fresh game context (the world, its
// listener, the ball lists) and the per-game values of the play state, for
// testing the table's pieces one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../scenario/table/testBoard.h"
#include "RecordingSound.h"
#include "fw/Game.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "startup/Main.h"
#include "table/ball.h"
#include "table/customContactListener.h"
#include "table/gameContext.h"
#include "table/physicsWorld.h"
#include "table/pocket.h"
#include "table/tableKeys.h"

namespace tabletest {

class TableTest : public ::testing::Test {
 public:
  // The game is made first: the contact listener counts on its clock.
  explicit TableTest(Edition edition = Edition::Web) : edition_(edition), game(makeGame(edition)) {}

  static std::unique_ptr<fw::Game> makeGame(Edition edition) {
    fw::GameConfig c;
    c.headless = true;
    c.windowWidth = 640;
    c.windowHeight = edition == Edition::Web ? 390 : 375;
    auto game = std::make_unique<fw::Game>(c);
    game->start(c.windowWidth, c.windowHeight, std::make_unique<fw::State>());
    return game;
  }

  void SetUp() override {
    GlobalVars::vars.clear();
    keys::onDevice.set(edition_ == Edition::Device);
    soundLog->endAtOnce = true;
    keys::soundManager.set(testsupport::recordingSoundManager(soundLog));
    keys::radius.set(13);
    keys::physScale.set(30);
    keys::gamePaused.endLeft();
    keys::cueHitPower.set(5);
    keys::cuehint.set(true);
    keys::eightBallId.set(6);
    keys::timer.set(0);
    newContext();
    layer = std::make_shared<fw::Group>();
    shade = std::make_shared<fw::Group>();
    shadow = std::make_shared<fw::Group>();
  }

  void TearDown() override {
    balls.clear();
    main.reset();
    GlobalVars::vars.clear();
    game.reset();
  }

  // The shell's game object, for pieces of other folders that still look it
  // up; the table's own pieces do not need it. The recording sounds stay.
  void makeMain() {
    auto sound = keys::soundManager.get();
    main = Main::create(*game, edition_, services::Config{});
    keys::soundManager.set(sound);
  }

  // The next game's context, published as the play state and a board do.
  void newContext() { newContext(edition_); }
  void newContext(Edition edition) {
    context = makeGameContext(*game, edition);
    world = context->world;
    context->publishTable();
  }
  customContactListener& listener() const { return context->listener; }
  pocketedItemList& items() const { return *context->pocketed; }

  // A ball whose centre lies on (cx, cy) pixels.
  ballPtr ballAt(int id, double cx, double cy) {
    auto b = std::make_shared<ball>(*context, id, cx - 13, cy - 6.5, 13, layer, shade, shadow);
    layer->add(b);
    balls.push_back(b);
    return b;
  }

  fw::Frame frame(double elapsed = 1.0 / 60) {
    return fw::Frame{elapsed, game->mouse(), game->keys(), false, 1, game.get()};
  }
  void updateAll(double elapsed = 1.0 / 60) {
    fw::Frame f = frame(elapsed);
    for (const auto& b : std::vector<ballPtr>(balls)) b->update(f);
  }
  void step(double seconds = 1.0 / 60) { world->step(float(seconds), 10, 10); }
  void tweens(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) game->tweens().step(1.0 / 60);
  }

  Edition edition_;
  std::unique_ptr<fw::Game> game;
  std::shared_ptr<Main> main;  // only where made
  std::shared_ptr<testsupport::SoundLog> soundLog = std::make_shared<testsupport::SoundLog>();
  std::vector<testsupport::SoundLog::Sound>& channels = soundLog->channels;
  gameContextPtr context;
  physicsWorldPtr world;  // the context's
  fw::GroupPtr layer, shade, shadow;
  std::vector<ballPtr> balls;
  std::vector<pocketPtr> pocketsMade;
};

inline b2Fixture* fixtureOf(const ball& b) { return b.getPhysBody()->GetFixtureList(); }

}  // namespace tabletest
