#pragma once
// The web title menu's player-services status: an animated icon and one line
// of coloured text, the outcome recorded as `servicesConnectionStat`, the
// event `servicesConnected` once a connection has been shown, and a blink
// with the foul sound when a service is asked for without a connection.
#include <memory>

#include "core/Signal.h"
#include "fw/Group.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "services/PlayerServices.h"
#include "shell/DispatcherObject.h"
#include "shell/EventNames.h"

namespace fw {
class Game;
}
namespace tween {
class Manager;
}

class socialConnectionStat : public fw::Group {
 public:
  static constexpr const char* servicesConnected = events::servicesConnected;

  socialConnectionStat();
  socialConnectionStat(fw::Game& game, services::PlayerServices* client);
  ~socialConnectionStat() override;

  void recheckStat();
  void flick();
  void dispatchConnectedMsg();
  void update(fw::Frame& frame) override;
  void draw(gfx::Renderer& r) override;

  void onConnected();
  void onConnectError();

  // Where the menu places the widget: the icon's corner; the text ends left of it.
  double x = 0, y = 0;

  fw::SpritePtr Icon;
  fw::TextPtr msgText;
  DispatcherObject dispatcher;

 private:
  void place();
  fw::Game& game_;
  services::PlayerServices* client_;
  core::Subscription connectedListener_;
  // Handed to the client and the fade: they reach the widget only while it lives.
  std::shared_ptr<socialConnectionStat*> self_;
  double flickerLeft_ = 0;
};
