#pragma once
// The title menu's moving background: thin white streaks, each as wide as the
// canvas, sliding right at their own speed (the faster, the more opaque) and
// coming back at the left edge with a short fade once they have left. Over
// the menu's backdrops each is drawn as a streak of light, the soft picture
// menuStreak.png: its left end as it is, its body along the rest.
#include <vector>

#include "fw/Basic.h"
#include "fw/Group.h"
#include "fw/Sprite.h"
#include "fw/TileBlock.h"
#include "gfx/Renderer.h"
#include "menu/StreakRows.h"

namespace core {
class Random;
}
namespace fw {
class Game;
}
namespace tween {
class Manager;
}

class StarField : public fw::Basic {
 public:
  static constexpr int kWebStars = 333, kDeviceStars = 50;
  static constexpr int kStreakHeight = 6;
  static constexpr double kFadeInSeconds = 0.3;
  static constexpr const char* kStreakPicture = "menuStreak.png";

  // The streak picture as the streaks are drawn from it: the texture, its
  // shape, the part that is the soft left end and an opaque texel of the body.
  struct Picture {
    gfx::TexturePtr texture;
    streakRows::Shape shape;
    core::Rect end, solid;
    // From the picture's pixels (straight alpha). Without a texture when the
    // picture is not a white streak of kStreakHeight rows with an opaque body.
    static Picture read(const gfx::Image& image, gfx::TexturePtr texture);
  };

  // Where the streaks live: canvas size, their number, the random source, the
  // tweens of the wrap fade and the picture they are drawn with.
  struct Setup {
    double width = 640, height = 390;
    int stars = kWebStars;
    core::Random* random = nullptr;
    tween::Manager* tweens = nullptr;
    Picture picture;
  };

  // The given game's canvas, random source, tweens and streak picture; the edition's count.
  explicit StarField(fw::Game& game, double ang = 180, double speedMultiplier = 24);
  StarField(const Setup& setup, double ang = 180, double speedMultiplier = 24);

  // The alpha byte of a streak of speed v (pixels per second, negative).
  static int alphaByteFor(double v, double speedMultiplier);

  // Draws, from then on, the backdrop below the streaks and the one above
  // them at its alpha (blocks at the canvas's top left drawn without
  // smoothing, the lower one opaque, one colour a row: `strip`'s first
  // column) together with the streaks, each pixel row once (StreakRows.h);
  // whoever drew the blocks leaves them to it. False, and nothing changes,
  // without a streak picture or a strip.
  bool composeOver(fw::TileBlockPtr lower, fw::TileBlockPtr upper, const gfx::Image& strip);

  void update(fw::Frame& frame) override;
  void draw(gfx::Renderer& r) override;
  void render(gfx::Renderer& r) { draw(r); }

  const int NUM_STARS;
  double angle = 180;
  fw::GroupPtr _stars;

 private:
  void wrap(const fw::SpritePtr& star);
  void drawComposed(gfx::Renderer& r);
  std::vector<fw::SpritePtr> streaks_;  // the members of _stars, for the wrap
  double width_, height_;
  tween::Manager* tweens_;
  Picture picture_;
  fw::TileBlockPtr lower_, upper_;         // set while composing
  std::vector<streakRows::Rgb> strip_;     // the backdrop's colour a unit row
  std::vector<streakRows::Rgb> backdrop_;  // and a pixel row at backdropScale_
  double backdropScale_ = 0;
  std::vector<streakRows::Span> spans_;  // kept between frames with the rows
  streakRows::Rows rows_;
};
