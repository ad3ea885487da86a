/*
 * Turns the services client's reports into an icon, a line of text and a recorded outcome. A
 * connection also starts a fade, and the connected event goes out when that fade ends. A widget
 * made after the client has reported can replay the recorded outcome through recheckStat.
 * Callbacks reach the widget through a weak pointer to a shared cell that holds its address.
 */
#include "shell/socialConnectionStat.h"

#include "fw/Game.h"
#include "shell/GameAccess.h"
#include "shell/GameHost.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "tween/Manager.h"

namespace {

services::PlayerServices* menuClient() {
  // Null without a game object or its services; the constructor then registers nothing, and the
  // icon stays busy until an outcome is replayed.
  GameHost* main = mainGame();
  return main ? main->playerServices.get() : nullptr;
}

constexpr double kTextWidth = 300;
constexpr double kTextGap = 2;

}  // namespace

socialConnectionStat::socialConnectionStat() : socialConnectionStat(fwGame(), menuClient()) {}

socialConnectionStat::socialConnectionStat(fw::Game& game, services::PlayerServices* client)
    : dispatcher(this), game_(game), client_(client), self_(std::make_shared<socialConnectionStat*>(this)) {
  Icon = std::make_shared<fw::Sprite>(0, 0);
  Icon->loadGraphic(game.assets().texture("serviceStatus.png"), true, 20, 20);
  Icon->addAnimation("Busy", {0, 1, 2, 3, 4}, 10, true);
  Icon->addAnimation("Error", {5}, 0, false);
  Icon->addAnimation("OK", {6}, 0, false);
  add(Icon);
  msgText = std::make_shared<fw::Text>(game.textRenderer(), 0, 0, kTextWidth, "Linking to social services");
  msgText->setFormat("", 8, 0xFFFF8F00, gfx::Align::Right);
  add(msgText);
  Icon->play("Busy");

  if (client_) {
    std::weak_ptr<socialConnectionStat*> weak = self_;
    // No handle is kept for this handler, so the failed lock is what turns a late error into
    // nothing once the widget is gone.
    client_->setErrorHandler([weak](const std::string&) {
      if (auto s = weak.lock()) (*s)->onConnectError();
    });
    connectedListener_ = client_->addConnectedListener([weak] {
      if (auto s = weak.lock()) (*s)->onConnected();
    });
  }
}

// The client outlives every menu: the listener's handle ends with the widget,
// so a discarded widget does not hear it again.
socialConnectionStat::~socialConnectionStat() = default;

void socialConnectionStat::onConnected() {
  keys::servicesConnectionStat.set(1);
  Icon->play("OK");
  msgText->color = 0xFF3CA000;
  msgText->text = "Linked to social services OK";
  std::weak_ptr<socialConnectionStat*> weak = self_;
  // The event follows the connection by 1.5 seconds, 1 of delay and 0.5 of fade, which leaves time
  // to read the message.
  gameTweens().to(tween::Target::of(self_),
                  {{tween::number("iconAlpha", Icon->alpha), 0.0}, {tween::number("textAlpha", msgText->alpha), 0.0}},
                  {.duration = 0.5, .delay = 1, .onComplete = [weak] {
                     if (auto s = weak.lock()) (*s)->dispatchConnectedMsg();
                   }});
}

void socialConnectionStat::onConnectError() {
  keys::servicesConnectionStat.set(2);
  Icon->play("Error");
  msgText->color = 0xFFDC0000;
  msgText->text = "Cannot connect with social network.";
}

void socialConnectionStat::recheckStat() {
  const double stat = keys::servicesConnectionStat.get();
  // Any value other than 1 or 2 leaves the busy look. Replaying 1 runs the fade and sends the
  // event again.
  if (stat == 1) onConnected();
  if (stat == 2) onConnectError();
}

void socialConnectionStat::flick() {
  flickerLeft_ = 0.3;
  if (auto sound = keys::soundManager.get()) sound->playFoulShotSound();
}

void socialConnectionStat::dispatchConnectedMsg() { dispatcher.dispatch(servicesConnected); }

void socialConnectionStat::place() {
  Icon->x = x;
  Icon->y = y;
  // With x at 400 the text box runs from 98 to 398, and right alignment puts the words against the
  // icon.
  msgText->x = x - kTextGap - kTextWidth;
  msgText->y = y + (20 - msgText->height()) / 2;
}

void socialConnectionStat::update(fw::Frame& frame) {
  if (flickerLeft_ > 0) {
    flickerLeft_ -= frame.elapsed;
    // Flips on each update while time remains, then forces true, so the blink cannot end on a
    // hidden frame.
    visible = flickerLeft_ > 0 ? !visible : true;
  }
  place();
  Group::update(frame);
}

void socialConnectionStat::draw(gfx::Renderer& r) {
  place();
  Group::draw(r);
}
