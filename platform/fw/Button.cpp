#include "fw/Button.h"

namespace fw {

Button::Button(double px, double py, SpritePtr n, SpritePtr h, Callback click)
    : x(px), y(py), normal(std::move(n)), hover(std::move(h)), onClick(std::move(click)) {}

void Button::update(Frame& frame) {
  handlePointer(frame);
  if (normal) normal->update(frame);
  if (hover) hover->update(frame);
}

void Button::handlePointer(const Frame& frame) {
  // Live through every step of a display frame once drawn before its first:
  // a press that lands in a later step of a long frame is a tap on what the
  // player saw (unless the button was hidden meanwhile).
  if (frame.firstStep) {
    shown_ = drawn_ != drawnSeen_;
    drawnSeen_ = drawn_;
  }
  if (!exists || !active || !shown_ || (!frame.firstStep && !visible)) return;
  if (frame.paused && !pauseProof) return;

  const bool inside = overlapsPoint(frame.mouse.x, frame.mouse.y);
  // Copies: a callback may change or drop this button's callbacks.
  if (inside && !over_) {
    over_ = true;
    if (auto cb = onOver) cb();
  } else if (!inside && over_) {
    over_ = false;
    if (auto cb = onOut) cb();
  }
  if (frame.mouse.justPressed() && inside) armed_ = true;
  if (frame.mouse.justReleased()) {
    const bool click = armed_ && inside;
    armed_ = false;
    if (click)
      if (auto cb = onClick) cb();
  }
}

void Button::draw(gfx::Renderer& r) {
  ++drawn_;
  Sprite* look = (over_ && hover) ? hover.get() : normal.get();
  if (!look || !look->exists) return;
  look->x = x;
  look->y = y;
  look->draw(r);
}

}  // namespace fw
