#pragma once
// The game object of each edition: seeds the dictionary, makes the sound
// manager, starts the framework with the logo state and installs the pause
// screen. Published as `game`; lives for the whole run on the framework's Game.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "rt/BitmapData.h"
#include "services/Config.h"
#include "services/OpenUrl.h"
#include "rt/ClipLibrary.h"

namespace fw {
class Game;
class State;
}  // namespace fw
namespace services {
class PlayerServices;
}
namespace rt {
class ContextMenu;
}

class customPause;

enum class Edition { Web, Device };

// Makes the title menu; the snapshot is the screen being left (web), or null.
using MenuStateMaker = std::function<std::unique_ptr<fw::State>(rt::BitmapDataPtr snapshot)>;

class Main : public std::enable_shared_from_this<Main> {
 public:
  static constexpr int kWebWidth = 640, kWebHeight = 390;
  static constexpr int kDeviceWidth = 640, kDeviceHeight = 375;
  static constexpr std::uint32_t kBackgroundColor = 0xFF783629;

  // Runs the whole start-up of the edition, in its order.
  static std::shared_ptr<Main> create(fw::Game& game, Edition edition, services::Config config);

  fw::Game& framework() { return game_; }
  Edition edition() const { return edition_; }
  const services::Config& config() const { return config_; }

  // Device: the last fit (mirrors the key `deviceScale`).
  double deviceScale = 1;
  // Device fit computation: screen size, scale, the game object's scale.
  void handleResize();
  // The menu's and boards' placement: scale by `deviceScale` and centre on screen.
  void scaleAndCentre();

  // Web: the player-services client the entry connected (null on the device).
  std::shared_ptr<services::PlayerServices> playerServices;

  // Web: the game object's own context menu (the maker's notice and address).
  std::shared_ptr<rt::ContextMenu> contextMenu;

  // The menu asset movie: the logo, the pointer and the title menu's clips.
  rt::ClipLibrary menuSplash;

  // The pause screen installed in the framework.
  std::shared_ptr<customPause> pause;

  // The title menu's maker; until the menu exists, a placeholder state.
  MenuStateMaker menuStateMaker;
  std::unique_ptr<fw::State> newMenuState(rt::BitmapDataPtr snapshot = nullptr);

  // Opens a page in a new window (the maker's site); tests put their own launcher in.
  services::UrlLauncher urlLauncher;
  // Only the addresses of the configuration are opened; others are refused with a trace.
  bool openPage(const std::string& url);
  int pagesOpened = 0;  // asked for, whatever the outcome

  // Named parts of the headless dump besides the dictionary's plain values.
  void addDumpSection(const std::string& name, std::function<nlohmann::json()> fn);
  nlohmann::json dump() const;

 private:
  Main(fw::Game& game, Edition edition, services::Config config);
  void startWeb();
  void startDevice();

  fw::Game& game_;
  Edition edition_;
  services::Config config_;
  std::map<std::string, std::function<nlohmann::json()>> dumpSections_;
};
