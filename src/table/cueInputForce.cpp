/*
 * Shows the shot force as a bar that sweeps up and down. play() starts an endless tween on the
 * shared `cueShotForce` key, and each tween update redraws the bar from that key, so the force
 * read elsewhere matches the bar. pause() and resume() hold and release the sweep, end() stops it
 * with the force left as it stands, and zreset() hides the gauge and returns the force to 1.
 * draw() paints its own shapes and takes only position, alpha and visibility from the two sprites.
 */
#include "table/cueInputForce.h"

#include <algorithm>
#include <cmath>

#include "gfx/Renderer.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "tween/Manager.h"

cueInputForce::cueInputForce(tween::Manager& tweens, double x, double y, double _pwidth, double _pheight,
                             double _palpha)
    : _x(x), _y(y), _width(_pwidth), _height(_pheight), _alpha(_palpha), tweens_(tweens) {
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
  // The bar sits 2 pixels inside the back, hence the height less 4; both sizes are kept at 1 or
  // more.
  bar->makeGraphic(std::max(1, int(width)), std::max(1, int(_height - 4)), barColor);
}

// On a gauge 100 wide, force 50 gives 50 - 4 = 46. Force 1 gives -3, and adding 5 makes it a
// visible 2.
double cueInputForce::barWidthFor(double force, double width) {
  double w = std::floor(force * width / 100 + 0.5) - 4;
  if (w < 5) w += 5;
  return w;
}

void cueInputForce::play() {
  keys::cueShotForce.set(1);
  // The old sweep is stopped first, or two tweens would drive the same key.
  if (_active) tweenvar1.kill();
  // The lower limit keeps a tiny or zero timer setting from giving a sweep without length.
  const double sweep = std::max(kShortestSweep, keys::shotPowerTimer.get());
  tween::Property force{"cueShotForce", keys::cueShotForce.getter(), keys::cueShotForce.setter()};
  // Held weakly so the endless tween does not keep the gauge alive. The gauge must be owned by a
  // shared_ptr, or this stays empty and the bar is never redrawn.
  std::weak_ptr<cueInputForce> self = weak_from_this();
  tweenvar1 =
      tweens_.to(tween::Target::partOf(&barColor, self), {{force, 100.0}},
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

// Changes alpha alone; the visible flags stay as play() or zreset() left them.
void cueInputForce::fadeTo(double alpha, double seconds) {
  tweens_.to(tween::Target::of(barBack), {{tween::number("alpha", barBack->alpha), alpha}}, {.duration = seconds});
  tweens_.to(tween::Target::of(bar), {{tween::number("alpha", bar->alpha), alpha}}, {.duration = seconds});
}

void cueInputForce::fadeIn(double _timeScale) { fadeTo(1, _timeScale); }
void cueInputForce::fadeOut(double _timeScale) { fadeTo(0, _timeScale); }

void cueInputForce::zUpdate() { drawBar(barWidthFor(keys::cueShotForce.get(), _width)); }

namespace {
// A rounded rectangle as a path (quadratic corners).
gfx::Path roundedRect(double x, double y, double w, double h, double radius) {
  // Capped at half the shorter side so corners cannot overlap: a bar 4 wide and 12 high asking for
  // 6 gets 2.
  const double rr = std::min({radius, w / 2, h / 2});
  gfx::Path p;
  p.moveTo(x + rr, y);
  p.lineTo(x + w - rr, y);
  p.curveTo(x + w, y, x + w, y + rr);
  p.lineTo(x + w, y + h - rr);
  p.curveTo(x + w, y + h, x + w - rr, y + h);
  p.lineTo(x + rr, y + h);
  p.curveTo(x, y + h, x, y + h - rr);
  p.lineTo(x, y + rr);
  p.curveTo(x, y, x + rr, y);
  p.close();
  return p;
}

core::ARGB withAlpha(core::ARGB rgb, double alpha) {
  // Replaces whatever alpha byte the colour had: 0.35 becomes 89 of 255.
  return (core::ARGB(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24) | (rgb & 0xFFFFFF);
}

core::ARGB mixed(core::ARGB a, core::ARGB b, double t) {
  // Blends each channel by itself: 200 mixed a quarter of the way to black gives 150. The alpha
  // byte comes out as 0, so the result needs withAlpha().
  auto ch = [&](int s) { return core::ARGB(std::lround(((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t)) << s; };
  return ch(16) | ch(8) | ch(0);
}
}  // namespace

void cueInputForce::draw(gfx::Renderer& r) {
  if (!visible) return;
  const double x = barBack->x, y = barBack->y, w = _width, h = _height;
  if (barBack->visible && barBack->alpha > 0) {
    const double a = barBack->alpha;
    r.fillPath(roundedRect(x + 1, y + 2, w, h, h / 2), withAlpha(0x000000, 0.35 * a));       // shadow
    r.fillPath(roundedRect(x - 1, y - 1, w + 2, h + 2, h / 2 + 1), withAlpha(0x1B2430, a));  // rim
    r.fillPath(roundedRect(x, y, w, h, h / 2), withAlpha(0xFFFFFF, a));
    r.fillPath(roundedRect(x + 1, y + h * 0.55, w - 2, h * 0.45 - 1, h / 3), withAlpha(0xD9DEE5, a));  // inner shade
    // Nine marks at the tenths of the width, with the middle one stronger.
    for (int k = 1; k < 10; ++k) {
      const double tx = std::round(x + w * k / 10);
      r.fillRect({tx, y + 3, 1, h - 6}, withAlpha(0x1B2430, (k == 5 ? 0.45 : 0.22) * a));
    }
  }
  if (bar->visible && bar->alpha > 0 && tmpWidth >= 1) {
    const double a = bar->alpha, bx = bar->x, by = bar->y, bw = std::max(1.0, std::floor(tmpWidth)), bh = _height - 4;
    // The darker shape is one pixel taller than the one painted over it, which leaves a dark lower
    // edge.
    r.fillPath(roundedRect(bx, by, bw, bh, bh / 2), withAlpha(mixed(barColor, 0x000000, 0.25), a));
    r.fillPath(roundedRect(bx, by, bw, bh - 1, bh / 2), withAlpha(barColor, a));
    // The gloss of the HUD's buttons: a lighter upper half.
    if (bw > 4)
      r.fillPath(roundedRect(bx + 1, by + 1, bw - 2, bh * 0.45, bh / 3),
                 withAlpha(mixed(barColor, 0xFFFFFF, 0.45), 0.8 * a));
  }
}
