#pragma once
// The device power gauge: a white back with a red bar whose width shows the
// dictionary's `cueShotForce` (1 to 100) while a sweep tweens it up and down,
// one way in `shotPowerTimer` seconds. Make it with std::make_shared: the
// sweep lives no longer than the gauge.
#include <memory>

#include "fw/Group.h"
#include "fw/Sprite.h"
#include "tween/Manager.h"
#include "tween/TweenHandle.h"

class cueInputForce : public fw::Group, public std::enable_shared_from_this<cueInputForce> {
 public:
  static constexpr core::ARGB kBarColor = 0xFFC9000E;
  // A sweep never runs faster than one frame per direction, so a used-up
  // `shotPowerTimer` (0 or below) still yields values and never stalls a step.
  static constexpr double kShortestSweep = 1.0 / 60;

  cueInputForce(tween::Manager& tweens, double _x, double _y, double _pwidth = 100, double _pheight = 10,
                double _palpha = 1);

  double _x, _y, _width, _height, _alpha;
  fw::SpritePtr barBack, bar;
  core::ARGB barColor = kBarColor;
  tween::TweenHandle tweenvar1;
  bool _active = false;
  double tmpWidth = 1;

  void play();
  void pause();
  void resume();
  void end();
  void zreset();
  void fadeIn(double _timeScale);
  void fadeOut(double _timeScale);
  void zUpdate();

  // The bar width for a gauge value (halves rounded up, then the small-bar rule).
  static double barWidthFor(double force, double width);

  // Drawn in the look of the other HUD panels: the white back and the red bar
  // as rounded, shaded shapes with a dark rim, a soft shadow and tenths
  // marked; the two sprites keep the state (size, colour, alpha, visibility).
  void draw(gfx::Renderer& r) override;

 private:
  void fadeTo(double alpha, double seconds);
  void drawBar(double width);
  tween::Manager& tweens_;
};
using cueInputForcePtr = std::shared_ptr<cueInputForce>;
