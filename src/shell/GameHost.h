#pragma once
// What the layers below the start-up use of the game object: the framework,
// the edition, the configuration, the device placement, the menu movie, the
// player-services client, the way back to the title menu, page opening and
// the headless dump. The start-up's `Main` is the one implementation; it is
// in the dictionary as `game` (reach it with mainGame() of GameAccess.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "rt/BitmapData.h"
#include "rt/ClipLibrary.h"
#include "services/Config.h"
#include "services/OpenUrl.h"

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

class GameHost;

// Makes the title menu in the given host; the snapshot is the screen being left (web), or null.
using MenuStateMaker = std::function<std::unique_ptr<fw::State>(GameHost& host, rt::BitmapDataPtr snapshot)>;

class GameHost {
 public:
  static constexpr int kWebWidth = 640, kWebHeight = 390;
  static constexpr int kDeviceWidth = 640, kDeviceHeight = 375;
  static constexpr std::uint32_t kBackgroundColor = 0xFF783629;

  virtual ~GameHost() = default;

  virtual fw::Game& framework() = 0;
  virtual Edition edition() const = 0;
  virtual const services::Config& config() const = 0;

  // Device: the last fit (mirrors the key `deviceScale`).
  double deviceScale = 1;
  // Device fit computation: screen size, scale, the game object's scale and
  // centring (on every resize, full-screen change and activation).
  virtual void handleResize() = 0;
  // The menu's and boards' placement: scale by `deviceScale` and centre on screen.
  virtual void scaleAndCentre() = 0;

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
  virtual std::unique_ptr<fw::State> newMenuState(rt::BitmapDataPtr snapshot = nullptr) = 0;

  // Opens a page in a new window (the maker's site); tests put their own launcher in.
  services::UrlLauncher urlLauncher;
  // Only the addresses of the configuration are opened; others are refused with a trace.
  virtual bool openPage(const std::string& url) = 0;
  int pagesOpened = 0;  // asked for, whatever the outcome

  // Named parts of the headless dump besides the dictionary's plain values.
  virtual void addDumpSection(const std::string& name, std::function<nlohmann::json()> fn) = 0;
  virtual nlohmann::json dump() const = 0;
};
