#pragma once
// A headless framework (no shell game object: the table's pieces take the
// framework from their constructors), a fresh physics world and the keys a
// board publishes, for testing the table's pieces one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../scenario/table/testBoard.h"
#include "fw/Game.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "shell/SoundOutput.h"
#include "shell/soundManager.h"
#include "startup/Main.h"
#include "table/ball.h"
#include "table/customContactListener.h"
#include "table/physicsWorld.h"
#include "table/pocket.h"
#include "table/tableKeys.h"

namespace tabletest {

// Remembers every positional sound and every framework sound asked for.
struct RecordingOutput : SoundOutput {
  struct Channel {
    std::string name;
    double volume, pan;
  };
  std::vector<Channel>* channels;
  std::vector<std::string>* sounds;
  RecordingOutput(std::vector<Channel>* c, std::vector<std::string>* s) : channels(c), sounds(s) {}
  struct Silent : PlayingSound {
    bool isPlaying() const override { return false; }
    void stop() override {}
    void fadeOut(double) override {}
  };
  PlayingSoundPtr play(const std::string& name, double, bool, double) override {
    sounds->push_back(name);
    return std::make_shared<Silent>();
  }
  bool playChannel(const std::string& name, double volume, double pan) override {
    channels->push_back({name, volume, pan});
    return true;
  }
  double globalVolume() const override { return 1; }
  bool globalMute() const override { return false; }
  void preload(const std::string&) override {}
};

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
    auto& vars = GlobalVars::vars;
    vars["onDevice"] = edition_ == Edition::Device;
    vars["soundManager"] =
        std::make_shared<soundManager>(std::make_unique<RecordingOutput>(&channels, &sounds), [] { return 640.0; });
    vars["radius"] = 13;
    vars["physScale"] = 30;
    vars["gamepaused"] = false;
    vars["cueHitPower"] = 5;
    vars["cuehint"] = true;
    vars["eightBallId"] = 6;
    world = std::make_shared<physicsWorld>();
    vars["physWorld"] = world;
    world->SetContactListener(&listener);
    vars["ContactDispatcher"] = listener.dispatcher;
    vars["pocketedItems"] = items;
    vars["timer"] = 0;
    layer = std::make_shared<fw::Group>();
    shade = std::make_shared<fw::Group>();
    shadow = std::make_shared<fw::Group>();
  }

  void TearDown() override {
    world->SetContactListener(nullptr);
    balls.clear();
    main.reset();
    GlobalVars::vars.clear();
    game.reset();
  }

  // The shell's game object, for pieces of other folders that still look it
  // up; the table's own pieces do not need it. The recording sounds stay.
  void makeMain() {
    Value sound = GlobalVars::vars.get("soundManager");
    main = Main::create(*game, edition_, services::Config{});
    GlobalVars::vars["soundManager"] = sound;
  }

  // A ball whose centre lies on (cx, cy) pixels.
  ballPtr ballAt(int id, double cx, double cy) {
    auto b = std::make_shared<ball>(*game, id, cx - 13, cy - 6.5, 13, layer, shade, shadow);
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
  void step(double seconds = 1.0 / 60) { world->Step(float(seconds), 10, 10); }
  void tweens(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) game->tweens().step(1.0 / 60);
  }

  Edition edition_;
  std::unique_ptr<fw::Game> game;
  std::shared_ptr<Main> main;  // only where made
  std::vector<RecordingOutput::Channel> channels;
  std::vector<std::string> sounds;
  physicsWorldPtr world;
  customContactListener listener{game->clock()};
  std::shared_ptr<pocketedItemList> items = std::make_shared<pocketedItemList>();
  fw::GroupPtr layer, shade, shadow;
  std::vector<ballPtr> balls;
  std::vector<pocketPtr> pocketsMade;
};

inline b2Fixture* fixtureOf(const ball& b) { return b.getPhysBody()->GetFixtureList(); }

}  // namespace tabletest
