/*
 * Cuts a picture of the old screen into tiles and sends them off the canvas. The constructor lays
 * the tiles out, and blowWind gives each its own random flight and plays the sound. As a flight
 * ends, its tile leaves the display list. Without a snapshot there are no tiles, and blowWind just
 * plays the sound.
 */
#include "shell/transitionEffect.h"

#include <cmath>

#include "core/Random.h"
#include "fw/Game.h"
#include "rt/Stage.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "tween/Manager.h"

transitionEffect::transitionEffect(rt::BitmapDataPtr _screen, double canvasWidth, double canvasHeight,
                                   tween::Manager& tweens, core::Random& random)
    : canvasW_(canvasWidth), canvasH_(canvasHeight), tweens_(tweens), random_(random) {
  mouseEnabled = false;
  if (_screen) createEffect(*_screen);
}

double transitionEffect::getRandomInRange(double min, double max, bool rounded, core::Random& random) {
  // From -90 to 90, a draw of 0.25 gives -45. Rounding takes 2.5 to 3 and -2.5 to -2.
  const double v = random.next() * (max - min) + min;
  return rounded ? std::floor(v + 0.5) : v;
}

void transitionEffect::createEffect(const rt::BitmapData& screen) {
  // Whole-number division: a 640-pixel-wide picture gives tiles of 91, which together span 637.
  const int tileW = screen.width() / kColumns, tileH = screen.height() / kRows;
  // Centres the picture on the canvas; one 800 wide on a canvas of 640 starts at -80.
  const double ox = (canvasW_ - screen.width()) / 2, oy = (canvasH_ - screen.height()) / 2;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      auto pixels = screen.copyRect({double(c * tileW), double(r * tileH), double(tileW), double(tileH)});
      auto tile = std::make_shared<rt::Bitmap>(pixels);
      tile->x = c * tileW + ox;
      tile->y = r * tileH + oy;
      _pictureArray.push_back(tile);
      addChild(tile);
    }
  }
}

rt::BitmapDataPtr transitionEffect::snapshotOfScreen(fw::Game& game) {
  return game.stage().snapshot(game.renderer(), 0xFFFF0000);
}

void transitionEffect::blowWind() {
  for (const auto& tile : _pictureArray) {
    const double duration = getRandomInRange(0.7, 1.5, false, random_);
    // The end alpha is at least 0.2, so the removal at the end, not the fade, is what clears a
    // tile.
    const double alpha = getRandomInRange(0.2, 1, false, random_);
    const double y = getRandomInRange(-100, 540, false, random_);
    const double rotation = getRandomInRange(-90, 90, true, random_);
    rt::Bitmap* raw = tile.get();
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    tweens_.to(tween::Target::of(tile),
               {{tween::number("alpha", raw->alpha), alpha},
                {tween::number("x", raw->x), canvasW_ + 100},
                {tween::number("y", raw->y), y},
                {tween::number("rotation", raw->rotation), rotation}},
               {.duration = duration, .ease = tween::Ease::StrongIn, .onComplete = [self, raw] {
                  auto effect = std::static_pointer_cast<transitionEffect>(self.lock());
                  if (!effect) return;
                  // The raw pointer serves just as an address to compare. The array still holds
                  // the tile after its removal from the display, so another tile cannot take that
                  // address meanwhile.
                  for (const auto& t : effect->_pictureArray)
                    if (t.get() == raw) effect->removeChild(t);
                }});
  }
  if (auto sound = keys::soundManager.get()) sound->playTransationEnd();
}
