/*
 * Moves a fixed set of streak sprites across the canvas, wraps them at its edges and draws them in
 * one of two ways. The constructor gives each streak a random place and speed, and update() moves
 * the group before wrapping. Until composeOver() succeeds, draw() lets the group draw its own
 * sprites; afterwards the same sprites only supply positions and strengths, from which
 * drawComposed() paints backdrop and streaks together.
 */
#include "menu/StarField.h"

#include <algorithm>
#include <cmath>

#include "core/Geometry.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "fw/Game.h"
#include "gfx/ImageIO.h"
#include "shell/Keys.h"
#include "tween/Manager.h"

namespace {

// The file is decoded for its pixels, which read() measures, while the texture used for drawing
// comes from the game's assets.
StarField::Picture pictureOf(fw::Game& game) {
  std::string error;
  const gfx::Image image = gfx::decodeImageFile(core::assetPath(StarField::kStreakPicture).string(), error);
  return StarField::Picture::read(image, game.assets().texture(StarField::kStreakPicture));
}

StarField::Setup setupOf(fw::Game& game) {
  StarField::Setup s;
  s.width = game.canvasWidth();
  s.height = game.canvasHeight();
  s.stars = keys::onDevice.get() ? StarField::kDeviceStars : StarField::kWebStars;
  s.random = &game.random();
  s.tweens = &game.tweens();
  s.picture = pictureOf(game);
  return s;
}

std::uint32_t alphaAt(const gfx::Image& image, int x, int y) { return image.pixel(x, y) >> 24; }

}  // namespace

// The texture is stored last, so each early return gives a picture without one, which is what
// composeOver() tests.
StarField::Picture StarField::Picture::read(const gfx::Image& image, gfx::TexturePtr texture) {
  Picture p;
  const int w = image.width, h = image.height;
  if (!texture || h != kStreakHeight || w < 2) return p;
  // The body: the columns at the right that repeat the last one.
  int body = w - 1;
  // Walks left while the next column equals the last one. With 10 columns of which 4 to 9 are
  // alike, body stops at 4, leaving columns 0 to 3 as the soft end.
  while (body > 0) {
    bool same = true;
    for (int y = 0; y < h; ++y) same = same && image.pixel(body - 1, y) == image.pixel(w - 1, y);
    if (!same) break;
    --body;
  }
  int opaque = -1;
  for (int y = 0; y < h; ++y) {
    // Fully transparent pixels may hold any colour, as they show nothing.
    if ((image.pixel(w - 1, y) & 0xFFFFFF) != 0xFFFFFF && alphaAt(image, w - 1, y) > 0) return p;  // not white
    p.shape.profile.push_back(alphaAt(image, w - 1, y) / 255.0);
    if (alphaAt(image, w - 1, y) == 255) opaque = y;
  }
  // A fully opaque texel is required because drawComposed() stretches it over whole runs, which
  // must hide what lies beneath.
  if (opaque < 0) return {};
  p.shape.end = body;
  p.end = {0, 0, double(body), double(h)};
  p.solid = {double(w - 1), double(opaque), 1, 1};
  p.texture = std::move(texture);
  return p;
}

StarField::StarField(fw::Game& game, double ang, double speedMultiplier)
    : StarField(setupOf(game), ang, speedMultiplier) {}

StarField::StarField(const Setup& setup, double ang, double speedMultiplier)
    : NUM_STARS(setup.stars),
      angle(ang),
      _stars(std::make_shared<fw::Group>()),
      width_(setup.width),
      height_(setup.height),
      tweens_(setup.tweens),
      picture_(setup.picture) {
  const double c = std::cos(core::degToRad(angle)), s = std::sin(core::degToRad(angle));
  streaks_.reserve(NUM_STARS);
  spans_.reserve(NUM_STARS);
  for (int i = 0; i < NUM_STARS; ++i) {
    auto star = std::make_shared<fw::Sprite>(setup.random->next() * width_, setup.random->next() * height_);
    // The speed is negative, so the default angle of 180 degrees, whose cosine is -1, gives a
    // movement to the right. With a multiplier of 24 the speeds lie between 0 and -384.
    const double v = -16 * speedMultiplier * setup.random->next();
    const auto a = core::ARGB(alphaByteFor(v, speedMultiplier));
    star->makeGraphic(int(width_), kStreakHeight, (a << 24) | 0xFFFFFF);
    star->velocity = {c * v, s * v};
    _stars->add(star);
    streaks_.push_back(std::move(star));
  }
}

// Rounds to the nearest byte, then clamps. With a multiplier of 24, v = -192 gives 16 * 8 - 1 =
// 127, while v = 0 gives -1 and becomes 0. The multiplier must not be zero, as it divides.
int StarField::alphaByteFor(double v, double speedMultiplier) {
  const double a = std::floor(16 * (-v / speedMultiplier) - 1 + 0.5);
  return int(std::clamp(a, 0.0, 255.0));
}

bool StarField::composeOver(fw::TileBlockPtr lower, fw::TileBlockPtr upper, const gfx::Image& strip) {
  if (!picture_.texture || !lower || !upper || strip.height <= 0 || strip.width <= 0) return false;
  strip_.clear();
  for (int r = 0; r < strip.height; ++r) {
    const std::uint32_t p = strip.pixel(0, r);
    strip_.push_back({((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0});
  }
  // No valid scale is 0, so the next draw rebuilds backdrop_ from the new strip.
  backdropScale_ = 0;
  lower_ = std::move(lower);
  upper_ = std::move(upper);
  return true;
}

void StarField::update(fw::Frame& frame) {
  _stars->update(frame);
  for (const auto& star : streaks_) wrap(star);
}

// The comparisons are strict, so a streak put exactly on an edge is not wrapped again at once.
// Only the return from the right fades in: a streak is as wide as the canvas, so at x = 0 it would
// otherwise light its whole length in one frame.
void StarField::wrap(const fw::SpritePtr& star) {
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

void StarField::draw(gfx::Renderer& r) {
  if (lower_)
    drawComposed(r);
  else
    _stars->draw(r);
}

void StarField::drawComposed(gfx::Renderer& r) {
  const gfx::RenderTargetPtr target = r.target();
  const double scale = target ? target->scale() : r.windowScale();
  if (scale != backdropScale_) {
    // The block's rows as its pixel rows show them (those whose centre it
    // covers), each the unit row under its centre.
    backdropScale_ = scale;
    // Counts the pixel rows whose centre lies inside the canvas. A height of 375 at scale 1.25 is
    // 468.75 pixels, giving 469 rows, since the last centre is at 468.5.
    backdrop_.resize(std::size_t(std::max(0.0, std::ceil(height_ * scale - 0.5))));
    // At scale 1.5, pixel row 2 has its centre at 2.5 / 1.5 = 1.67 and takes strip row 1. The
    // modulo repeats a strip shorter than the canvas.
    for (std::size_t p = 0; p < backdrop_.size(); ++p)
      backdrop_[p] = strip_[std::size_t((p + 0.5) / scale) % strip_.size()];
  }
  const double upperAlpha = upper_->alpha;
  spans_.clear();
  for (const auto& s : streaks_) {
    // The fill's alpha byte carries the speed's opacity and the sprite's alpha the wrap fade; a
    // byte of 51 at half fade gives 0.2 * 0.5 = 0.1.
    const double strength = double(s->fillColor() >> 24) / 255 * std::clamp(s->alpha, 0.0, 1.0);
    if (s->exists && s->visible && strength > 0 && s->x < width_) spans_.push_back({s->x, s->y, strength});
  }
  const gfx::Texture& tex = *picture_.texture;
  auto tint = [](const streakRows::Rgb& c, double alpha) {
    core::ColorTransform ct;
    ct.rMul = float(c[0]), ct.gMul = float(c[1]), ct.bMul = float(c[2]), ct.aMul = float(alpha);
    return ct;
  };
  // Every pixel of the rows once, in opaque runs...
  for (const streakRows::Run& run : rows_.compose(spans_, picture_.shape, backdrop_, scale, width_, upperAlpha)) {
    const streakRows::Rgb c{((run.colour >> 16) & 0xFF) / 255.0, ((run.colour >> 8) & 0xFF) / 255.0,
                            (run.colour & 0xFF) / 255.0};
    // The single texel is stretched to the run's width and one pixel's height: at scale 2, row 5
    // is drawn at y = 2.5, 0.5 units tall.
    r.drawImage(tex, picture_.solid, {run.x1 - run.x0, 0, 0, 1 / scale, run.x0, run.row / scale}, tint(c, 1));
  }
  // ...then each soft left end, lerping its rows towards the streak's light
  // (that of its middle: the backdrop changes little over six rows).
  const int last = int(backdrop_.size()) - 1;
  // This pass has to follow the runs, which are opaque and would cover the soft ends.
  for (const streakRows::Span& s : spans_) {
    // The clamp serves streaks that hang over the bottom: at scale 1 and height 390, y = 389 gives
    // 392, which becomes row 389.
    const int middle = std::clamp(int((s.y + kStreakHeight / 2.0) * scale), 0, last);
    r.drawImage(tex, picture_.end, core::Mat2D::translation(s.x, s.y),
                tint(streakRows::lit(backdrop_[middle], upperAlpha), s.strength));
  }
}
