#include "shell/Preloader.h"

#include <cmath>

#include "fw/Game.h"
#include "rt/Shape.h"
#include "rt/TextField.h"
#include "services/HouseAdvert.h"
#include "services/LocalPlayerServices.h"
#include "shell/PageContextMenu.h"
#include "shell/GlobalVars.h"
#include "shell/Main.h"

Preloader::Preloader(fw::Game& game, services::Config config)
    : GAME_OPTIONS{config.gameId, "640x390"}, game_(game), config_(std::move(config)) {
  hidePageContextMenu();
  // Loading errors of the entry itself are of no interest: the assets are packed with it.
  advert_ = std::make_unique<services::HouseAdvert>(game.mainQueue(), game.clock(), config_.advertCardSeconds);

  card_ = std::make_shared<rt::Shape>();
  gfx::Path plate;
  plate.rect(0, 0, Main::kWebWidth, Main::kWebHeight);
  card_->fill(plate, 0xFF101418);
  addChild(card_);
  cardText_ = std::make_shared<rt::TextField>(game.textRenderer());
  gfx::TextStyle style;
  style.size = 16;
  style.color = 0xDDDDDD;
  cardText_->setDefaultFormat(style);
  addChild(cardText_);
  card_->visible = cardText_->visible = false;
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

void Preloader::enterFrame() {
  const bool showing = advert_->cardVisible();
  card_->visible = cardText_->visible = showing;
  if (showing) {
    cardText_->setText("Advertisement - the game starts in " +
                       std::to_string(int(std::ceil(advert_->remainingSeconds()))));
    cardText_->x = std::round((Main::kWebWidth - cardText_->width()) / 2);
    cardText_->y = std::round((Main::kWebHeight - cardText_->height()) / 2);
  }
  DisplayObjectContainer::enterFrame();
}

void Preloader::onAdvertFinished() {
  if (main_) return;  // the client promises one finish; a second would start a second game
  // The one game class there is; MAIN_CLASS names it.
  main_ = Main::create(game_, Edition::Web, config_);
  // The game object's display already hangs on the stage under the entry.
  auto services = std::shared_ptr<services::PlayerServices>(services::makePlayerServices(game_.mainQueue(), config_));
  main_->playerServices = services;
  services->connect(GAME_OPTIONS.gameId, [this](const std::string& status) { onConnectError(status); });
  GlobalVars::vars["servicesConnectionStat"] = 0;
}
