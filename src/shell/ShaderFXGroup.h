#pragma once
// A group whose drawing step runs full-screen shader passes over everything
// drawn so far in the frame: saturation while the level differs from 1 (above
// 1 only with `effects` on) and, with `effects` on, the bloom pass every frame.
// The game-level pause does not stop them.
#include <memory>

#include "core/Geometry.h"
#include "fw/Group.h"
#include "rt/ShaderFilter.h"

namespace tween {
class Manager;
}

class ShaderFXGroup : public fw::Group, public std::enable_shared_from_this<ShaderFXGroup> {
 public:
  ShaderFXGroup(gfx::Renderer& renderer, tween::Manager& tweens);

  void draw(gfx::Renderer& r) override;

  void goGrey(double _time = 1, double _delay = 0);
  void saturate(double _time = 0.2, double _delay = 0);
  void clearSaturation();
  void resetGrey() { _ShaderFilterSaturateSaturation = 1; }
  void zoomFocus(double _x, double _y, double _amount = 0.5);
  void clearZoomFocus();

  double _ShaderFilterSaturateSaturation = 1;
  double _ShaderFilterZoomFocusAmount = 0;

  // The zoom-focus shader's parameters: set, never applied.
  struct ZoomFocus {
    core::Vec2 center;
    double amount = 0, focalSize = 0, vignette = 0, edgeHardness = 1;
  } zoomFocusParams;

  // For tests: how many passes ran in the last draw.
  int saturationPassesLastDraw = 0, bloomPassesLastDraw = 0;

 private:
  void tweenLevel(double to, double time, double delay, std::function<void()> done);
  rt::ShaderFilter saturation_, bloom_;
  tween::Manager& tweens_;
};

// A group drawn through a private canvas-size layer that fades instead of
// being cleared, so that moving members leave trails (0.6 per frame with
// `effects` on, 0.01 off). While `gamepaused` is set it draws plainly.
class motionBlurGroup : public fw::Group {
 public:
  motionBlurGroup(gfx::Renderer& renderer, int canvasWidth, int canvasHeight);

  void draw(gfx::Renderer& r) override;

  rt::BitmapDataPtr _ether;
  double motionBlur = 0.6;
};
