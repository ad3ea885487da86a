#pragma once
// The game object of each edition: seeds the dictionary, makes the sound
// manager, starts the framework with the logo state and installs the pause
// screen. Published as `game`; lives for the whole run on the framework's Game.
#include <map>
#include <memory>
#include <tuple>

#include "fw/Notice.h"
#include "shell/GameHost.h"

class Main final : public GameHost, public std::enable_shared_from_this<Main> {
 public:
  // The dictionary hands `game` out as the GameHost the lower layers know.
  using dictionaryBases = std::tuple<GameHost>;

  // Runs the whole start-up of the edition, in its order.
  static std::shared_ptr<Main> create(fw::Game& game, Edition edition, services::Config config);

  fw::Game& framework() override { return game_; }
  Edition edition() const override { return edition_; }
  const services::Config& config() const override { return config_; }

  void handleResize() override;
  void scaleAndCentre() override;
  std::unique_ptr<fw::State> newMenuState(rt::BitmapDataPtr snapshot = nullptr) override;
  bool openPage(const std::string& url) override;
  void addDumpSection(const std::string& name, std::function<nlohmann::json()> fn) override;
  nlohmann::json dump() const override;

 private:
  Main(fw::Game& game, Edition edition, services::Config config);
  void startWeb();
  void startDevice();

  fw::Game& game_;
  Edition edition_;
  services::Config config_;
  std::map<std::string, std::function<nlohmann::json()>> dumpSections_;
  // Device: the fit computation, subscribed before any board's.
  fw::Subscription fullscreenFit_, resizeFit_, activateFit_;
};
