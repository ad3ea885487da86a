#include "table/cueInputForce.h"

#include <algorithm>
#include <cmath>

#include "fw/Game.h"
#include "shell/GameAccess.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "tween/Manager.h"

cueInputForce::cueInputForce(double x, double y, double _pwidth, double _pheight, double _palpha)
    : _x(x), _y(y), _width(_pwidth), _height(_pheight), _alpha(_palpha) {
  barBack = std::make_shared<fw::Sprite>();
  barBack->makeGraphic(int(_width), int(_height), 0xFFFFFFFF);
  barBack->x = _x;
  barBack->y = _y;
  barBack->alpha = _alpha;
  bar = std::make_shared<fw::Sprite>();
  bar->x = _x + 2;
  bar->y = _y + 2;
  bar->alpha = _alpha;
  drawBar(1);
  add(barBack);
  add(bar);
}

void cueInputForce::drawBar(double width) {
  tmpWidth = width;
  bar->makeGraphic(std::max(1, int(width)), std::max(1, int(_height - 4)), barColor);
}

double cueInputForce::barWidthFor(double force, double width) {
  double w = std::floor(force * width / 100 + 0.5) - 4;
  if (w < 5) w += 5;
  return w;
}

void cueInputForce::play() {
  keys::cueShotForce.set(1);
  if (_active) tweenvar1.kill();
  const double sweep = std::max(kShortestSweep, keys::shotPowerTimer.get());
  tween::Property force{"cueShotForce", keys::cueShotForce.getter(), keys::cueShotForce.setter()};
  std::weak_ptr<cueInputForce> self = weak_from_this();
  tweenvar1 = fwGame().tweens().to(
      tween::Target::partOf(&barColor, self), {{force, 100.0}},
      {.duration = sweep, .ease = tween::Ease::Linear, .repeat = -1, .yoyo = true, .onUpdate = [self] {
         if (auto g = self.lock()) g->zUpdate();
       }});
  barBack->visible = bar->visible = true;
  barBack->alpha = bar->alpha = 1;
  _active = true;
}

void cueInputForce::pause() {
  if (_active) tweenvar1.pause();
}

void cueInputForce::resume() {
  if (_active) tweenvar1.resume();
}

void cueInputForce::end() {
  if (_active) tweenvar1.kill();
  _active = false;
}

void cueInputForce::zreset() {
  keys::cueShotForce.set(1);
  barColor = kBarColor;
  drawBar(1);
  barBack->visible = bar->visible = false;
}

void cueInputForce::fadeTo(double alpha, double seconds) {
  tween::Manager& tweens = fwGame().tweens();
  tweens.to(tween::Target::of(barBack), {{tween::number("alpha", barBack->alpha), alpha}}, {.duration = seconds});
  tweens.to(tween::Target::of(bar), {{tween::number("alpha", bar->alpha), alpha}}, {.duration = seconds});
}

void cueInputForce::fadeIn(double _timeScale) { fadeTo(1, _timeScale); }
void cueInputForce::fadeOut(double _timeScale) { fadeTo(0, _timeScale); }

void cueInputForce::zUpdate() { drawBar(barWidthFor(keys::cueShotForce.get(), _width)); }
