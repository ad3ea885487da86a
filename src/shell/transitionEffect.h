#pragma once
// The web screen transition: the snapshot of the screen being left, cut into
// 7 x 5 tiles laid over the new state, which then blow away to the right,
// turning and fading, while the transition sound plays.
#include <memory>
#include <vector>

#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/DisplayObject.h"

namespace core {
class Random;
}
namespace fw {
class Game;
}
namespace tween {
class Manager;
}

class transitionEffect : public rt::DisplayObjectContainer {
 public:
  static constexpr int kColumns = 7, kRows = 5;

  // Builds every tile at once; nothing moves until blowWind().
  transitionEffect(rt::BitmapDataPtr _screen, double canvasWidth, double canvasHeight, tween::Manager& tweens,
                   core::Random& random);

  void blowWind();

  // What a leaving state hands on: the whole display drawn 1:1 over opaque red.
  static rt::BitmapDataPtr snapshotOfScreen(fw::Game& game);

  // Rounded: the nearest whole number, halves upwards; otherwise u x (max - min) + min.
  static double getRandomInRange(double min, double max, bool rounded, core::Random& random);

  std::vector<std::shared_ptr<rt::Bitmap>> _pictureArray;

 private:
  void createEffect(const rt::BitmapData& screen);
  double canvasW_, canvasH_;
  tween::Manager& tweens_;
  core::Random& random_;
};
