#pragma once
// The web edition's entry: shows the pre-game advert and only when the advert
// client reports it finished makes the game object, connects the player
// services and records the connection as connecting (0).
#include <memory>
#include <string>

#include "rt/DisplayObject.h"
#include "services/Config.h"

namespace fw {
class Game;
}
namespace rt {
class Shape;
class TextField;
}  // namespace rt
namespace services {
class HouseAdvert;
class PlayerServices;
}  // namespace services
class Main;

class Preloader : public rt::DisplayObjectContainer {
 public:
  static constexpr const char* MAIN_CLASS = "Main";
  struct GameOptions {
    std::string gameId;
    std::string resolution = "640x390";
  };

  // Shows the advert at once; the rest waits for its finished callback.
  Preloader(fw::Game& game, services::Config config);
  ~Preloader() override;

  const GameOptions GAME_OPTIONS;
  void onConnectError(const std::string& status) {}

  bool advertShowing() const;
  const std::shared_ptr<Main>& main() const { return main_; }

  // Keeps the advert card's countdown up to date.
  void enterFrame() override;

 private:
  void start();
  void onAdvertFinished();

  fw::Game& game_;
  services::Config config_;
  std::unique_ptr<services::HouseAdvert> advert_;
  std::shared_ptr<rt::Shape> card_;
  std::shared_ptr<rt::TextField> cardText_;
  std::shared_ptr<Main> main_;
};
