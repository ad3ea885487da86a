#pragma once
// The web edition's entry: shows the pre-game advert and only when the advert
// client reports it finished makes the game object, connects the player
// services and records the connection as connecting (0).
#include <memory>
#include <string>

#include "core/Signal.h"
#include "rt/DisplayObject.h"
#include "services/Config.h"
#include "serviceview/Overlays.h"
#include "shell/GameHost.h"
class Main;

namespace fw {
class Game;
}
namespace services {
class HouseAdvert;
class PlayerServices;
}  // namespace services

class Preloader : public rt::DisplayObjectContainer {
 public:
  static constexpr const char* MAIN_CLASS = "Main";
  struct GameOptions {
    std::string gameId;
    std::string resolution = "640x390";
  };

  // Shows the advert at once; the rest waits for its finished callback.
  Preloader(fw::Game& game, services::Config config, MenuStateMaker menuMaker = nullptr);
  ~Preloader() override;

  const GameOptions GAME_OPTIONS;
  // Recorded as failed (2), so that a status widget built later replays it.
  void onConnectError(const std::string& status);

  bool advertShowing() const;
  const std::shared_ptr<Main>& main() const { return main_; }

 private:
  void start();
  void onAdvertFinished();

  fw::Game& game_;
  services::Config config_;
  MenuStateMaker menuMaker_;
  std::unique_ptr<services::HouseAdvert> advert_;
  std::shared_ptr<services::PlayerServices> services_;
  core::Subscription recordConnected_;  // for the whole run
  // The advert card, and the leaderboard and post panels of the local
  // services; declared after the clients they show, so they go first.
  std::unique_ptr<serviceview::Overlays> overlays_;
  serviceview::Watch advertView_, servicesView_;
  std::shared_ptr<Main> main_;
};
