/*
 * Draws either the pause panel alone or the whole group, depending on `paused`. The panel is also
 * a member of the group, so it shows in both cases unless hidden.
 */
#include "shell/customPause.h"

#include "fw/Sprite.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"

customPause::customPause(gfx::TextRenderer& text, int w, int h) : pauseGroup(std::make_shared<fw::Group>()) {
  auto dim = std::make_shared<fw::Sprite>(0, 0);
  dim->makeGraphic(w, h, 0x99000000);
  // Added first, so the texts lie on top of the dimming.
  pauseGroup->add(dim);
  // Right-aligned a little in from the right edge, just above the middle.
  const double margin = 10;
  auto title = std::make_shared<fw::Text>(text, 0, h / 2.0 - 20, w - margin, "Game Paused");
  title->setFormat("", 16, 0xFFFFFFFF, gfx::Align::Right);
  pauseGroup->add(title);
  auto hint = std::make_shared<fw::Text>(text, 0, h / 2.0 + 2, w - margin, "Click to un-pause");
  hint->setFormat("", 8, 0xFFFFFFFF, gfx::Align::Right);
  pauseGroup->add(hint);
  add(pauseGroup);
}

void customPause::update(fw::Frame& frame) {
  pauseGroup->visible = !keys::scilentPause.on();
  // Toggled before the branch, so the key takes effect in this same update.
  if (frame.keys.justPressed("P")) paused = !paused;
  if (paused) {
    pauseGroup->update(frame);
  } else {
    Group::update(frame);
  }
}

void customPause::draw(gfx::Renderer& r) {
  if (paused) {
    // Calling the panel directly bypasses the group, and with it the check of `visible`.
    pauseGroup->draw(r);
  } else {
    Group::draw(r);
  }
}
