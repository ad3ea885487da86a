/*
 * Keeps a picture, sheet frame or solid rectangle together with its placement, and draws it
 * through one matrix. Loading a graphic sets the frame grid that setFrame() and frameRect() rely
 * on; update() then moves the sprite, advances its animation and steps the flicker, and draw()
 * reads the result.
 */
#include "fw/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {

Sprite::Sprite(double px, double py, gfx::TexturePtr tex) : x(px), y(py) {
  if (tex) loadGraphic(std::move(tex));
}

// A 256x64 sheet loaded as animated without sizes gets 64x64 frames, 4 columns and 4 frames in
// all.
Sprite& Sprite::loadGraphic(gfx::TexturePtr tex, bool animated, int frameW, int frameH) {
  texture_ = std::move(tex);
  solid_ = false;
  const int tw = texture_ ? texture_->width() : 0, th = texture_ ? texture_->height() : 0;
  if (animated) {
    frameH_ = frameH > 0 ? frameH : th;
    frameW_ = frameW > 0 ? frameW : frameH_;
  } else {
    frameW_ = frameW > 0 ? frameW : tw;
    frameH_ = frameH > 0 ? frameH : th;
  }
  // Frames never exceed the texture; without a texture both sizes are 0, which leaves no frames
  // and makes draw() return early.
  frameW_ = std::clamp(frameW_, 0, std::max(tw, 0));
  frameH_ = std::clamp(frameH_, 0, std::max(th, 0));
  columns_ = frameW_ > 0 ? std::max(1, tw / frameW_) : 1;
  const int rows = frameH_ > 0 ? std::max(1, th / frameH_) : 1;
  frames_ = (frameW_ > 0 && frameH_ > 0) ? columns_ * rows : 0;
  frame_ = 0;
  width = frameW_;
  height = frameH_;
  // Each load overwrites the origin, so a custom pivot has to be set afterwards.
  origin = {width / 2, height / 2};
  return *this;
}

Sprite& Sprite::makeGraphic(int w, int h, core::ARGB fillColor) {
  texture_.reset();
  solid_ = true;
  fill_ = fillColor;
  frameW_ = std::max(w, 0);
  frameH_ = std::max(h, 0);
  columns_ = 1;
  frames_ = 1;
  frame_ = 0;
  width = frameW_;
  height = frameH_;
  origin = {width / 2, height / 2};
  return *this;
}

void Sprite::setFrame(int f) {
  if (frames_ <= 0) return;
  frame_ = std::clamp(f, 0, frames_ - 1);
}

core::Rect Sprite::frameRect() const {
  const int col = frame_ % columns_, row = frame_ / columns_;
  return {double(col * frameW_), double(row * frameH_), double(frameW_), double(frameH_)};
}

void Sprite::addAnimation(const std::string& name, std::vector<int> frames, double fps, bool loop) {
  const double delay = fps > 0 ? 1.0 / fps : std::numeric_limits<double>::infinity();
  anims_.add({name, std::move(frames), delay, loop});
}

void Sprite::play(const std::string& name, bool force) {
  anims_.play(name, force);
  // A negative number leaves the current frame as it is.
  if (const int f = anims_.frame(); f >= 0) setFrame(f);
}

void Sprite::flicker(double seconds) {
  flickerLeft_ = seconds;
  // Starts hidden; zero or less ends a running flicker and shows the sprite at once.
  flickerShown_ = seconds <= 0;
}

void Sprite::update(Frame& frame) {
  x += velocity.x * frame.elapsed;
  y += velocity.y * frame.elapsed;
  if (const int f = anims_.advance(frame.elapsed); f >= 0) setFrame(f);
  if (flickerLeft_ > 0) {
    flickerLeft_ -= frame.elapsed;
    // flicker(0.25) with updates of 0.1 s goes shown, hidden, then shown for good as the time runs
    // out.
    flickerShown_ = flickerLeft_ <= 0 ? true : !flickerShown_;
  }
}

core::Mat2D Sprite::matrix() const {
  using core::Mat2D;
  // Applied right to left: the pivot moves to zero, then scale, turn and placement, so the pivot
  // stays at x + origin.x, y + origin.y at any angle.
  return Mat2D::translation(x + origin.x, y + origin.y) * Mat2D::rotation(core::degToRad(angle)) *
         Mat2D::scaling(scale.x, scale.y) * Mat2D::translation(-origin.x, -origin.y);
}

core::ColorTransform Sprite::colorTransform() const {
  core::ColorTransform ct;
  ct.rMul = ((color >> 16) & 0xFF) / 255.f;
  ct.gMul = ((color >> 8) & 0xFF) / 255.f;
  ct.bMul = (color & 0xFF) / 255.f;
  ct.aMul = float(std::clamp(alpha, 0.0, 1.0));
  return ct;
}

void Sprite::draw(gfx::Renderer& r) {
  if (!flickerShown_ || alpha <= 0 || frameW_ <= 0 || frameH_ <= 0) return;
  if (solid_) {
    const core::ColorTransform ct = colorTransform();
    const auto ch = [&](int shift, float mul) {
      return core::ARGB(std::lround(((fill_ >> shift) & 0xFF) * mul)) << shift;
    };
    // The tint is multiplied in by hand because fillRect takes a plain colour: fill alpha 0x80 at
    // alpha 0.5 becomes 0x40.
    const core::ARGB c = ch(24, ct.aMul) | ch(16, ct.rMul) | ch(8, ct.gMul) | ch(0, ct.bMul);
    r.fillRect({0, 0, width, height}, c, matrix(), blend);
    return;
  }
  if (!texture_) return;
  r.drawImage(*texture_, frameRect(), matrix(), colorTransform(), blend, antialiasing);
}

}  // namespace fw
