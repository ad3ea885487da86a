#pragma once
// The title menu's moving background: thin white streaks, each as wide as the
// canvas, sliding right at their own speed (the faster, the more opaque) and
// coming back at the left edge with a short fade once they have left.
#include <vector>

#include "fw/Basic.h"
#include "fw/Group.h"
#include "fw/Sprite.h"

namespace core {
class Random;
}
namespace fw {
class Game;
}
namespace tween {
class Manager;
}

class StarField : public fw::Basic {
 public:
  static constexpr int kWebStars = 333, kDeviceStars = 50;
  static constexpr int kStreakHeight = 6;
  static constexpr double kFadeInSeconds = 0.3;

  // Where the streaks live: canvas size, their number, the random source and
  // the tweens of the wrap fade.
  struct Setup {
    double width = 640, height = 390;
    int stars = kWebStars;
    core::Random* random = nullptr;
    tween::Manager* tweens = nullptr;
  };

  // The given game's canvas, random source and tweens; the edition's count.
  explicit StarField(fw::Game& game, double ang = 180, double speedMultiplier = 24);
  StarField(const Setup& setup, double ang = 180, double speedMultiplier = 24);

  // The alpha byte of a streak of speed v (pixels per second, negative).
  static int alphaByteFor(double v, double speedMultiplier);

  void update(fw::Frame& frame) override;
  void draw(gfx::Renderer& r) override;
  void render(gfx::Renderer& r) { draw(r); }

  const int NUM_STARS;
  double angle = 180;
  fw::GroupPtr _stars;

 private:
  void wrap(const fw::SpritePtr& star);
  std::vector<fw::SpritePtr> streaks_;  // the members of _stars, for the wrap
  double width_, height_;
  tween::Manager* tweens_;
};
