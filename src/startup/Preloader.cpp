#include "startup/Preloader.h"

#include "fw/Game.h"
#include "services/HouseAdvert.h"
#include "services/LocalPlayerServices.h"
#include "shell/Keys.h"
#include "startup/Main.h"
#include "startup/PageContextMenu.h"

Preloader::Preloader(fw::Game& game, services::Config config, MenuStateMaker menuMaker)
    : GAME_OPTIONS{config.gameId, "640x390"},
      game_(game),
      config_(std::move(config)),
      menuMaker_(std::move(menuMaker)) {
  hidePageContextMenu();
  // Loading errors of the entry itself are of no interest: the assets are packed with it.
  advert_ = std::make_unique<services::HouseAdvert>(game.mainQueue(), game.clock(), config_.advertCardSeconds);

  overlays_ = std::make_unique<serviceview::Overlays>(game.stage(), game.renderer(), game.textRenderer());
  advertView_ = overlays_->watch(*advert_);
  start();
}

Preloader::~Preloader() = default;

void Preloader::start() {
  services::AdvertOptions options;
  options.gameId = GAME_OPTIONS.gameId;
  options.resolution = GAME_OPTIONS.resolution;
  options.onStarted = [] {};
  options.onFinished = [this] { onAdvertFinished(); };
  advert_->show(std::move(options));
}

bool Preloader::advertShowing() const { return advert_->cardVisible(); }

void Preloader::onAdvertFinished() {
  if (main_) return;  // the client promises one finish; a second would start a second game
  // The one game class there is; MAIN_CLASS names it.
  main_ = Main::create(game_, Edition::Web, config_);
  main_->menuStateMaker = menuMaker_;
  // The game object's display already hangs on the stage under the entry.
  auto local = services::makePlayerServices(game_.mainQueue(), config_, game_.store());
  servicesView_ = overlays_->watch(*local);
  services_ = std::move(local);
  main_->playerServices = services_;
  // The outcome arrives on a later frame, usually before any status widget
  // exists: record it here so that the menu's widget can replay it.
  recordConnected_ = services_->addConnectedListener([] { keys::servicesConnectionStat.set(1); });
  services_->connect(GAME_OPTIONS.gameId, [this](const std::string& status) { onConnectError(status); });
  keys::servicesConnectionStat.set(0);
}

void Preloader::onConnectError(const std::string&) { keys::servicesConnectionStat.set(2); }
