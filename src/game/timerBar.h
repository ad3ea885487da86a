#pragma once
// The turn's clock: a thin bar over a white back that shows how much of the
// turn is left, grades the moment of the shot into `_timeBonus` (3, 2, 1 by
// thirds, 0 once the turn ran out) and raises "timeout" on its `dispatcher`.
// The clock steps in the draw step; when the bar or its layer is hidden the
// update step takes its place (see the folder README, Decisions).
#include <cstdint>
#include <memory>

#include "fw/Group.h"
#include "fw/Sprite.h"
#include "shell/DispatcherObject.h"
#include "shell/EventNames.h"

namespace fw {
class Game;
}

class timerBar : public fw::Group {
 public:
  static constexpr core::ARGB kIdleColor = 0xFF999999;
  static constexpr core::ARGB kFirstThirdColor = 0xFF00FF00;
  static constexpr core::ARGB kSecondThirdColor = 0xFFFFFF00;
  static constexpr core::ARGB kLastThirdColor = 0xFFFF0000;
  static constexpr const char* kTimeoutEvent = events::timeout;

  explicit timerBar(fw::Game& game, double _pwidth = 100, double _pheight = 10, double _palpha = 1,
                    double _ptime = 1000);

  // Where the board puts the back; the bar lies 1 px inside it.
  double x = 0, y = 0;
  double _width, _height;
  double _bwidth = 1;
  double _alpha;
  double _timerStart = 0, _timerNow = 0;
  double dt = 0;
  double _time;
  bool _running = false;
  core::ARGB barStateColor = kIdleColor;
  bool reverse = false;
  double _timeBonus = 0;
  fw::SpritePtr bar, barBack;
  DispatcherObject dispatcher{this};

  void setTime(double _ptime);
  void run();
  // The web edition passes a flag it does not use; the device calls pause().
  void pause(bool = false);
  void setVisible(bool flag);

  void update(fw::Frame& frame) override;
  void draw(gfx::Renderer& r) override { render(r); }
  void render(gfx::Renderer& r);

 private:
  void drawBar();
  // Holds the running turn: its elapsed time stays at `dt`.
  void hold();
  // Advances, grades and times out the running turn.
  void advance();
  // A turn's frames in which no step ran at all (a hidden bar during the
  // framework's pause) are held, not counted.
  void holdMissedFrames();
  void place();

  double clockNow() const;

  fw::Game& game_;
  bool drawnSinceUpdate_ = false;
  std::uint64_t lastStepFrame_ = 0;
};
using timerBarPtr = std::shared_ptr<timerBar>;
