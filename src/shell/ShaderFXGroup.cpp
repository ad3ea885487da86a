/*
 * Adds whole-picture effects to groups of drawn objects. Tweens move one colour level, and each
 * draw reads it afresh to decide whether the saturation pass runs before the bloom. The blur group
 * instead sends its members to a layer of its own and copies that layer to the screen.
 */
#include "shell/ShaderFXGroup.h"

#include "fw/Game.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "tween/Manager.h"

namespace {
bool effectsOn() { return keys::effects.on(); }
}  // namespace

ShaderFXGroup::ShaderFXGroup(gfx::Renderer& renderer, tween::Manager& tweens)
    : saturation_(rt::ShaderFilter::load(renderer, "saturation")),
      bloom_(rt::ShaderFilter::load(renderer, "bilateral")),
      tweens_(tweens) {
  saturation_.setFloat("saturation", float(_ShaderFilterSaturateSaturation));
  bloom_.setFloat("blur", 0);
  bloom_.setFloat("brightness", 1.03f);
  // Both are colour changes pixel by pixel (the bloom's blur stays 0), so a
  // change on the table redraws only its own place.
  saturation_.setReadsOwnPixelOnly(true);
  bloom_.setReadsOwnPixelOnly(true);
  zoomFocusParams.focalSize = 2 * keys::radius.get();
  zoomFocusParams.vignette = 0;
  zoomFocusParams.edgeHardness = 1;
}

void ShaderFXGroup::draw(gfx::Renderer& r) {
  Group::draw(r);
  saturationPassesLastDraw = bloomPassesLastDraw = 0;
  const double level = _ShaderFilterSaturateSaturation;
  const bool effects = effectsOn();
  // Greying works in both settings; the colourful flash only with effects on.
  if (level < 1 || (effects && level > 1)) {
    saturation_.setFloat("saturation", float(level));
    saturation_.apply(r);
    ++saturationPassesLastDraw;
  }
  if (effects) {
    bloom_.apply(r);
    ++bloomPassesLastDraw;
  }
}

// The group must already be held by a shared_ptr, since shared_from_this throws otherwise; a
// constructor therefore cannot start a fade.
void ShaderFXGroup::tweenLevel(double to, double time, double delay, std::function<void()> done) {
  tweens_.to(tween::Target::of(shared_from_this()),
             {{tween::number("saturation", _ShaderFilterSaturateSaturation), to}},
             {.duration = time, .delay = delay, .onComplete = std::move(done)});
}

void ShaderFXGroup::goGrey(double _time, double _delay) { tweenLevel(0, _time, _delay, nullptr); }

void ShaderFXGroup::saturate(double _time, double _delay) {
  // The callback holds a weak pointer so that a waiting tween does not own the group through it.
  // If the group is gone by then, the way back from 2 to 1 is skipped.
  std::weak_ptr<ShaderFXGroup> self = shared_from_this();
  tweenLevel(2, _time, _delay, [self] {
    if (auto layer = self.lock()) layer->clearSaturation();
  });
}

void ShaderFXGroup::clearSaturation() { tweenLevel(1, 0.2, 0, nullptr); }

void ShaderFXGroup::zoomFocus(double _x, double _y, double _amount) {
  zoomFocusParams.center = {_x, _y};
  zoomFocusParams.amount = _ShaderFilterZoomFocusAmount = _amount;
}

void ShaderFXGroup::clearZoomFocus() { zoomFocusParams.amount = _ShaderFilterZoomFocusAmount = 0; }

motionBlurGroup::motionBlurGroup(gfx::Renderer& renderer, int w, int h)
    : _ether(rt::BitmapData::create(renderer, w, h, true, 0x00000000)) {}

void motionBlurGroup::draw(gfx::Renderer& r) {
  if (keys::gamePaused.on()) {
    Group::draw(r);
    return;
  }
  motionBlur = effectsOn() ? 0.6 : 0.01;
  // Fading before the members draw keeps their new picture at full strength while older ones sink:
  // at 0.6, three fades bring a picture down to 0.216.
  _ether->scaleAlpha(float(motionBlur));
  // Remembered so that it can be put back before the copy; otherwise later drawing would land in
  // the layer.
  const gfx::RenderTargetPtr screen = r.target();
  r.setTarget(_ether->target());
  Group::draw(r);
  r.setTarget(screen);
  _ether->copyTo(screen, _ether->rect(), {0, 0});
}
