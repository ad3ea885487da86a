/*
 * Draws a field of long white streaks that drift along one angle and reappear at the opposite
 * edge. The constructor gives each streak a random place and speed, and a faster one is more
 * opaque. Each update moves the group first and then wraps the streaks that have left the field.
 * streaks_ shares its sprites with the group, so wrapping acts on what is drawn.
 */
#include "menu/StarField.h"

#include <algorithm>
#include <cmath>

#include "core/Geometry.h"
#include "core/Random.h"
#include "fw/Game.h"
#include "shell/Keys.h"
#include "tween/Manager.h"

namespace {

// The star count depends on the onDevice key, which must be set before a field is built from a
// game.
StarField::Setup setupOf(fw::Game& game) {
  StarField::Setup s;
  s.width = game.canvasWidth();
  s.height = game.canvasHeight();
  s.stars = keys::onDevice.get() ? StarField::kDeviceStars : StarField::kWebStars;
  s.random = &game.random();
  s.tweens = &game.tweens();
  return s;
}

}  // namespace

StarField::StarField(fw::Game& game, double ang, double speedMultiplier)
    : StarField(setupOf(game), ang, speedMultiplier) {}

StarField::StarField(const Setup& setup, double ang, double speedMultiplier)
    : NUM_STARS(setup.stars),
      angle(ang),
      _stars(std::make_shared<fw::Group>()),
      width_(setup.width),
      height_(setup.height),
      tweens_(setup.tweens) {
  const double c = std::cos(core::degToRad(angle)), s = std::sin(core::degToRad(angle));
  streaks_.reserve(NUM_STARS);
  for (int i = 0; i < NUM_STARS; ++i) {
    auto star = std::make_shared<fw::Sprite>(setup.random->next() * width_, setup.random->next() * height_);
    const double v = -16 * speedMultiplier * setup.random->next();
    const auto a = core::ARGB(alphaByteFor(v, speedMultiplier));
    star->makeGraphic(int(width_), kStreakHeight, (a << 24) | 0xFFFFFF);
    star->velocity = {c * v, s * v};
    _stars->add(star);
    streaks_.push_back(std::move(star));
  }
}

// Dividing by the multiplier cancels it, so opacity depends on the random part alone. With
// multiplier 1, a speed of -8 gives 127 and -16 gives 255; a speed of 0 gives -1, which is clamped
// to 0.
int StarField::alphaByteFor(double v, double speedMultiplier) {
  const double a = std::floor(16 * (-v / speedMultiplier) - 1 + 0.5);
  return int(std::clamp(a, 0.0, 255.0));
}

void StarField::update(fw::Frame& frame) {
  _stars->update(frame);
  for (const auto& star : streaks_) wrap(star);
}

void StarField::wrap(const fw::SpritePtr& star) {
  // A streak is as wide as the field, so at x 0 it would cover the whole width in one frame; it
  // fades in instead. One that leaves on the left restarts beyond the right edge and slides in,
  // with no fade needed.
  if (star->x > width_) {
    star->x = 0;
    star->alpha = 0;
    if (tweens_)
      tweens_->to(tween::Target::of(star), {{tween::number("alpha", star->alpha), 1.0}}, {.duration = kFadeInSeconds});
  } else if (star->x < 0) {
    star->x = width_;
  }
  if (star->y > height_) {
    star->y = 0;
  } else if (star->y < 0) {
    star->y = height_;
  }
}

void StarField::draw(gfx::Renderer& r) { _stars->draw(r); }
