#include "game/timerBar.h"

#include <algorithm>
#include <cmath>

#include "fw/Game.h"
#include "shell/Keys.h"
#include "ui/uiKit.h"

timerBar::timerBar(fw::Game& game, double _pwidth, double _pheight, double _palpha, double _ptime)
    : _width(_pwidth), _height(_pheight), _alpha(_palpha), _time(_ptime), game_(game) {
  barBack = std::make_shared<fw::Sprite>();
  bar = std::make_shared<fw::Sprite>();
  const bool smooth = keys::antialiasing.get();
  for (const fw::SpritePtr& s : {barBack, bar}) {
    s->alpha = 0;
    s->antialiasing = smooth;
  }
  add(barBack);
  barBack->makeGraphic(int(_width), int(_height), 0xFFFFFFFF);
  add(bar);
  // The bar's first picture comes with the first draw step.
  bar->makeGraphic(0, 0, barStateColor);
  place();
}

double timerBar::clockNow() const { return double(game_.clock().millis()); }

void timerBar::setTime(double _ptime) {
  if (!_running) _time = _ptime;
}

void timerBar::run() {
  if (_running) return;
  _timerStart = clockNow();
  // A new turn starts from zero even if a pause holds it before its first step.
  dt = 0;
  _running = true;
  lastStepFrame_ = game_.frameNumber();
}

void timerBar::pause(bool) { _running = false; }

void timerBar::setVisible(bool flag) { visible = flag && keys::cuehint.get(); }

void timerBar::place() {
  barBack->x = x;
  barBack->y = y;
  bar->x = x + 1;
  bar->y = y + 1;
}

void timerBar::drawBar() {
  const double length = reverse ? _width - _bwidth : _bwidth;
  bar->makeGraphic(int(length), int(_height - 2), barStateColor);
}

void timerBar::hold() {
  if (_running) _timerStart = clockNow() - dt;
}

void timerBar::holdMissedFrames() {
  const std::uint64_t frame = game_.frameNumber();
  // One frame without a step is the frame in which the bar went out of
  // sight (its update had seen the last draw); that time did pass.
  if (lastStepFrame_ + 2 < frame) hold();
  lastStepFrame_ = frame;
}

void timerBar::advance() {
  _timerNow = clockNow();
  dt = _timerNow - _timerStart;
  if (dt >= _time) {
    _running = false;
    barStateColor = kIdleColor;
    _timeBonus = 0;
    dispatcher.dispatch(kTimeoutEvent);
    return;
  }
  _bwidth = (_width - 2) * dt / _time;
  if (dt < _time / 3) {
    barStateColor = kFirstThirdColor;
    _timeBonus = 3;
  }
  if (dt > _time / 3) {
    barStateColor = kSecondThirdColor;
    _timeBonus = 2;
  }
  if (dt > _time / 1.5) {
    barStateColor = kLastThirdColor;
    _timeBonus = 1;
  }
  _bwidth = std::max(_bwidth, 1.0);
  drawBar();
}

void timerBar::render(gfx::Renderer& r) {
  drawnSinceUpdate_ = true;
  holdMissedFrames();
  place();
  const bool frameworkPaused = game_.paused();
  if (ui::gamePaused()) {
    hold();
    return;  // a modal dialog is up: the bar is not drawn
  }
  if (frameworkPaused) hold();
  // What this step computes shows from the next frame on.
  barBack->draw(r);
  bar->draw(r);
  if (ui::onDevice()) {
    bar->alpha = _alpha;
    barBack->alpha = _alpha / 2;
  }
  if (_running && !frameworkPaused) {
    if (!ui::onDevice()) bar->alpha = barBack->alpha = _alpha;
    advance();
  } else {
    drawBar();
  }
}

void timerBar::update(fw::Frame& frame) {
  fw::Group::update(frame);
  // A hidden bar (or one in a hidden layer) gets no draw step; the turn is
  // the player's all the same, so its clock steps here instead.
  if (!drawnSinceUpdate_) {
    holdMissedFrames();
    if (ui::gamePaused() || frame.paused) {
      hold();
    } else if (_running) {
      advance();
    }
  }
  drawnSinceUpdate_ = false;
}
