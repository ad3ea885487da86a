/*
 * Shows one centred line of text and keeps the web pointer at the mouse.
 */
#include "shell/startup/MenuPlaceholder.h"

#include "fw/Game.h"
#include "fw/Text.h"
#include "shell/GameAccess.h"

void MenuPlaceholder::create() {
  fw::Game& game = fwGame();
  const double w = game.canvasWidth(), h = game.canvasHeight();
  auto line = std::make_shared<fw::Text>(game.textRenderer(), 0, h / 2 - 10, w, "Title menu: coming in a later build");
  line->setFormat("", 16, 0xFFFFFFFF, gfx::Align::Center);
  add(line);
}

void MenuPlaceholder::update(fw::Frame& frame) {
  if (frame.game) {
    // Found by name because the logo state put it on the stage, not in itself; the device edition
    // adds none, hence the check.
    if (auto pointer = frame.game->stage().getChildByName("_fmouse")) {
      const core::Vec2 at = frame.game->canvasToStage({frame.mouse.x, frame.mouse.y});
      pointer->x = at.x;
      pointer->y = at.y;
      pointer->visible = frame.mouse.arrived();
    }
  }
  State::update(frame);
}
