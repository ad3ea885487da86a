/*
 * Loads the stick pictures and puts their pivot outside the picture, so a change of angle swings
 * the stick around the ball.
 */
#include "table/cue.h"

#include "shell/Keys.h"
#include "table/tableKeys.h"

namespace {

void loadStick(fw::Sprite& s, fw::Assets& assets, const char* picture) {
  s.loadGraphic(assets.texture(picture), true, int(cue::kWidth), int(cue::kHeight));
  s.width = cue::kWidth;
  s.height = cue::kHeight;
  s.origin = {cue::kWidth + table::radius(), cue::kHeight / 2};
  s.antialiasing = keys::antialiasing.on();
}

}  // namespace

cue::cue(fw::Assets& assets) { loadStick(*this, assets, keys::boardMode.on() ? "cue2.png" : "cue.png"); }

cueShadow::cueShadow(fw::Assets& assets, cuePtr _pcue) : _cue(std::move(_pcue)) {
  loadStick(*this, assets, "cueShadow.png");
  blend = gfx::Blend::Multiply;
  alpha = 0.5;
}

void cueShadow::copyFrom(const cue& c) {
  x = c.x + 1;
  y = c.y + 7;
  angle = c.angle;
  alpha = c.alpha;
  // Uses the shadow's own y, already moved by 7: a cue at y = 93 gives 100 and doubles the
  // thickness.
  scale = {1, 1 + y / 100};
}
