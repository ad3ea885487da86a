/*
 * Shows and flips the game's sound mute without keeping a copy of it. A click changes the sound
 * system, and the next update reads it back to pick the picture, so a mute changed elsewhere shows
 * too. A transparent button lies over the picture and takes the pointer.
 */
#include "shell/signMute.h"

#include "fw/Game.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/tipDisplay.h"

signMute::signMute(fw::Game& game) : game_(game), web_(!keys::onDevice.on()) {
  _sign = std::make_shared<fw::Sprite>(0, 0);
  add(_sign);
  _sign->antialiasing = keys::antialiasing.on();
  const int side = web_ ? 19 : 36;
  _sign->loadGraphic(game_.assets().texture(web_ ? "web/muteSign.png" : "device/muteSign.png"), true, side, side);

  auto hitPicture = std::make_shared<fw::Sprite>(0, 0);
  // Sized from the sign, so the sign's graphic has to be loaded first.
  hitPicture->makeGraphic(int(_sign->width), int(_sign->height), 0x00000000);
  _button = std::make_shared<fw::Button>(0, 0, hitPicture, nullptr, [this] { _clickFunction(); });
  _button->onOver = [this] { _overFunction(); };
  _button->onOut = [this] { _outFunction(); };
  add(_button);
}

void signMute::_clickFunction() { game_.sound().setMute(!game_.sound().muted()); }

void signMute::_overFunction() {
  if (!web_) return;
  // Without the menu's tooltip no tip shows; the sign works as usual.
  auto tip = keys::menuTooltip.get();
  if (!tip) return;
  tip->addTip(game_.sound().muted() ? "Click to un-mute" : "Click to Mute", 0x000000, 0xFFFFFF, 8);
}

void signMute::_outFunction() {
  if (!web_) return;
  if (auto tip = keys::menuTooltip.get()) tip->removeTip();
}

void signMute::place() {
  _sign->x = _button->x = x;
  _sign->y = _button->y = y;
}

void signMute::update(fw::Frame& frame) {
  place();
  Group::update(frame);
  _sign->setFrame(game_.sound().muted() ? 1 : 0);
}

void signMute::draw(gfx::Renderer& r) {
  // Placed again here so that a move made by the owner after the update still shows in this frame.
  place();
  Group::draw(r);
}
