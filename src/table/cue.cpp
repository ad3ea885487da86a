#include "table/cue.h"

#include "fw/Game.h"
#include "shell/GameAccess.h"
#include "shell/Keys.h"
#include "table/tableKeys.h"

namespace {

void loadStick(fw::Sprite& s, const char* picture) {
  s.loadGraphic(mainGame() ? fwGame().assets().texture(picture) : nullptr, true, int(cue::kWidth), int(cue::kHeight));
  s.width = cue::kWidth;
  s.height = cue::kHeight;
  s.origin = {cue::kWidth + table::radius(), cue::kHeight / 2};
  s.antialiasing = keys::antialiasing.on();
}

}  // namespace

cue::cue() { loadStick(*this, keys::boardMode.on() ? "cue2.png" : "cue.png"); }

cueShadow::cueShadow(cuePtr _pcue) : _cue(std::move(_pcue)) {
  loadStick(*this, "cueShadow.png");
  blend = gfx::Blend::Multiply;
  alpha = 0.5;
}

void cueShadow::copyFrom(const cue& c) {
  x = c.x + 1;
  y = c.y + 7;
  angle = c.angle;
  alpha = c.alpha;
  scale = {1, 1 + y / 100};
}
