#pragma once
// A headless game of either edition with the interface kit's neighbours as
// small stand-ins: a top object that is not the start-up's (nor in the
// dictionary, so a kit object that looked the game up there would fail), an
// empty play state that holds what a test adds, a sound manager that records
// what it plays, its own store folder and, on the web, a player-services
// stand-in. Boards and the menu still reach the game through the dictionary:
// their tests take `MainGame`, which makes the start-up's `Main`.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RecordingSound.h"
#include "TempFolder.h"
#include "core/MainQueue.h"
#include "fw/Game.h"
#include "fw/State.h"
#include "rt/ClipLibrary.h"
#include "saved_store.h"
#include "services/LocalPlayerServices.h"
#include "shell/GameHost.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "startup/Main.h"
#include "store/Registry.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"

namespace uitest {

// The play state the tests put their objects into.
struct FixtureState : fw::State {};

// The top object as the kit sees it: the framework, the edition, the
// configuration, the menu movie and the services client.
class StandInHost final : public GameHost {
 public:
  StandInHost(fw::Game& game, Edition edition, services::Config config)
      : game_(game), edition_(edition), config_(std::move(config)) {
    menuSplash = rt::ClipLibrary::load("menuSplash.json");
    menuSplash.setRenderers(&game.renderer(), &game.textRenderer());
  }
  fw::Game& framework() override { return game_; }
  Edition edition() const override { return edition_; }
  const services::Config& config() const override { return config_; }
  void handleResize() override {}
  void scaleAndCentre() override {}
  std::unique_ptr<fw::State> newMenuState(rt::BitmapDataPtr) override { return std::make_unique<FixtureState>(); }
  bool openPage(const std::string&) override {
    ++pagesOpened;
    return false;
  }
  void addDumpSection(const std::string&, std::function<nlohmann::json()>) override {}
  nlohmann::json dump() const override { return {}; }

 private:
  fw::Game& game_;
  Edition edition_;
  services::Config config_;
};

// Which top object the game has.
enum class Top { StandIn, Main };

class UiGame {
 public:
  explicit UiGame(Edition edition, services::ServicesMode mode = services::ServicesMode::Local, Top top = Top::StandIn)
      : edition(edition) {
    GlobalVars::vars.clear();

    fw::GameConfig c;
    c.headless = true;
    c.windowWidth = 640;
    c.windowHeight = edition == Edition::Web ? 390 : 375;
    c.mouseIsTouch = edition == Edition::Device;
    c.fixedDt = kDt;  // the longest frame the loop allows: fewer frames per second of play
    game = std::make_unique<fw::Game>(c);
    game->store().useFolder(storeDir);
    services::Config config;
    config.servicesMode = mode;
    if (top == Top::Main) {
      main = Main::create(*game, edition, config);
      host = main.get();
    } else {
      // What the start-up does for the kit: the canvas and the edition's flag.
      game->start(640, c.windowHeight, std::make_unique<FixtureState>(), 1);
      if (edition == Edition::Device) keys::onDevice.set(true);
      standIn = std::make_unique<StandInHost>(*game, edition, config);
      host = standIn.get();
    }
    soundLog->endAtOnce = true;
    keys::soundManager.set(testsupport::recordingSoundManager(soundLog));
    if (edition == Edition::Web) {
      auto services = std::make_shared<services::LocalPlayerServices>(
          game->mainQueue(), mode, game->store().getLocal(services::kLeaderboardStoreName), 1);
      services->connect(config.gameId, [](const std::string&) {});
      host->playerServices = services;
      localServices = services;
    }
    auto state = std::make_unique<FixtureState>();
    this->state = state.get();
    game->switchState(std::move(state));
    frames(1);
  }
  ~UiGame() {
    // The state goes first, as in the game: what it holds (a menu's services
    // widget) lets go of the services client while that still lives.
    if (game) {
      game->switchState(std::make_unique<FixtureState>());
      frames(1);
    }
    GlobalVars::vars.clear();
    localServices.reset();
    if (host) host->playerServices.reset();
    host = nullptr;
    main.reset();
    standIn.reset();
    game.reset();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) game->runFrame();
  }
  static constexpr double kDt = 1.0 / 20;
  // The game steps at 1/60 s, so each of the fixture's frames runs three steps
  // (clips advance a frame per step).
  static constexpr int kStepsPerFrame = 3;
  void seconds(double s) { frames(int(s / kDt + 0.5)); }
  // Pointer input in canvas pixels (the fixture's windows are 1:1).
  void move(double x, double y) { game->injectPointer({core::PointerPhase::Move, x, y, touch()}); }
  void press() { game->injectPointer({core::PointerPhase::Press, lastX, lastY, touch()}); }
  void click(double x, double y) {
    lastX = x;
    lastY = y;
    move(x, y);
    frames(1);
    game->injectPointer({core::PointerPhase::Press, x, y, touch()});
    game->injectPointer({core::PointerPhase::Release, x, y, touch()});
    frames(2);
  }
  std::shared_ptr<store::SharedObject> store() { return game->store().getLocal(storeKeys::storeName); }
  // What a restarted game would read: the store's file, not the live object.
  std::shared_ptr<store::SharedObject> saved() const { return storeOnDisk(storeDir); }
  tween::Manager& tweens() { return game->tweens(); }
  int countPlayed(const std::string& name) const { return soundLog->count(name); }

  Edition edition;
  TempFolder storeFolder{"vantrel-ui-test"};
  const std::filesystem::path storeDir = storeFolder.path;
  std::unique_ptr<fw::Game> game;
  std::shared_ptr<Main> main;  // only with Top::Main
  std::unique_ptr<StandInHost> standIn;
  GameHost* host = nullptr;  // the one or the other
  std::shared_ptr<services::LocalPlayerServices> localServices;
  std::shared_ptr<testsupport::SoundLog> soundLog = std::make_shared<testsupport::SoundLog>();
  FixtureState* state = nullptr;

 private:
  bool touch() const { return edition == Edition::Device; }
  double lastX = 0, lastY = 0;
};

// The same with the start-up's `Main` as the top object, in the dictionary.
class MainGame : public UiGame {
 public:
  explicit MainGame(Edition edition, services::ServicesMode mode = services::ServicesMode::Local)
      : UiGame(edition, mode, Top::Main) {}
};

}  // namespace uitest
