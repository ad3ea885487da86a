#include "serviceview/PromoArt.h"

#include <algorithm>
#include <cmath>

#include "rt/Filters.h"
#include "rt/Shape.h"
#include "serviceview/Style.h"
#include "serviceview/TextShadow.h"

namespace serviceview {

namespace {

// The felt lightens towards the middle: one wide soft glow over the deep colour.
std::shared_ptr<rt::DisplayObjectContainer> feltBackdrop(Kit& kit, double w, double h) {
  auto backdrop = std::make_shared<rt::DisplayObjectContainer>();
  // One opaque texel stretched over the card: the whole-stage rectangle has
  // no edge on the stage, so it draws what its fill would.
  gfx::Image felt;
  felt.width = felt.height = 1;
  felt.rgba = {std::uint8_t(palette::kFeltDeep >> 16), std::uint8_t(palette::kFeltDeep >> 8),
               std::uint8_t(palette::kFeltDeep), 0xFF};
  auto plate = std::make_shared<rt::Bitmap>(kit.renderer().createTexture(felt, false));
  plate->scaleX = w;
  plate->scaleY = h;
  backdrop->addChild(plate);
  auto glow = std::make_shared<rt::Bitmap>(kit.softDisc(), core::Rect{}, true);
  const double size = kit.softDisc()->width();
  glow->scaleX = w * 1.3 / size;
  glow->scaleY = h * 1.5 / size;
  glow->x = w * 0.5 - w * 0.65;
  glow->y = h * 0.45 - h * 0.75;
  glow->colorTransform = core::ColorTransform::tint(0x1F7A55);
  glow->alpha = 0.85;
  backdrop->addChild(glow);
  return backdrop;
}

// A pool ball made of the game's own ball pictures (26-px frames): the shadow,
// the colour disc, the rolling pattern (spot or stripe) and the highlight
// turned towards the lamp at the top left, so the card's balls match the
// table's. Centred on its origin, `radius` big.
constexpr int kBallFrame = 26;

std::shared_ptr<rt::DisplayObjectContainer> ballPicture(const gfx::TexturePtr& texture, int frame, double scale,
                                                        double rotation = 0) {
  auto turn = std::make_shared<rt::DisplayObjectContainer>();
  // Frames in reading order, as many a row as the sheet is wide.
  const int columns = std::max(1, texture->width() / kBallFrame);
  const core::Rect cut{double(frame % columns * kBallFrame), double(frame / columns * kBallFrame), double(kBallFrame),
                       double(kBallFrame)};
  auto bitmap = std::make_shared<rt::Bitmap>(texture, cut, true);
  bitmap->x = bitmap->y = -kBallFrame / 2.0;
  turn->addChild(bitmap);
  turn->scaleX = turn->scaleY = scale;
  turn->rotation = rotation;
  return turn;
}

std::shared_ptr<rt::DisplayObjectContainer> poolBall(Kit& kit, double radius, int id, int rollPicture, double roll) {
  const gfx::TexturePtr skin = kit.renderer().loadTexture("ballSkin.png");
  const gfx::TexturePtr pattern = kit.renderer().loadTexture(id % 2 ? "ballRollSkin1.png" : "ballRollSkin.png");
  const double scale = radius / 12.6;  // the pictures' ball radius
  auto ball = std::make_shared<rt::DisplayObjectContainer>();
  auto shadow = ballPicture(skin, 1, scale * 1.08);
  shadow->x = shadow->y = radius * 0.3;
  shadow->alpha = 0.6;
  ball->addChild(shadow);
  ball->addChild(ballPicture(skin, 2 + id, scale));
  // A strip holds the 46 roll pictures of each of its parity's ids in turn.
  ball->addChild(ballPicture(pattern, id / 2 * 46 + rollPicture, scale, roll));
  ball->addChild(ballPicture(skin, 0, scale, -147));  // glint towards the top left
  return ball;
}

}  // namespace

PromoArt::PromoArt(Kit& kit, double width, double height, double scale) {
  // One piece for the pointer: a press anywhere on the card stays on the card.
  mouseChildren = false;
  addChild(feltBackdrop(kit, width, height));

  // Soft lights: big pale glows drifting slowly over the felt.
  const double unit = std::min(width, height);
  struct Seed {
    double x, y, r;
    core::RGB color;
    double alpha;
  };
  const Seed seeds[] = {{0.18, 0.30, 0.55, 0x52D69A, 0.22},
                        {0.84, 0.28, 0.50, palette::kGold, 0.14},
                        {0.55, 0.82, 0.60, 0x3FAF7E, 0.20},
                        {0.32, 0.74, 0.34, 0xFFFFFF, 0.08},
                        {0.70, 0.52, 0.42, 0x52D69A, 0.12}};
  int i = 0;
  for (const Seed& s : seeds) {
    auto glow = std::make_shared<rt::Bitmap>(kit.softDisc(), core::Rect{}, true);
    const double r = s.r * unit;
    glow->scaleX = glow->scaleY = 2 * r / kit.softDisc()->width();
    glow->colorTransform = core::ColorTransform::tint(s.color);
    glow->alpha = s.alpha;
    addChild(glow);
    lights_.push_back({glow, s.x * width, s.y * height, r, 0.07 * width, 0.06 * height, 0.05 + 0.015 * i, 1.3 * i});
    ++i;
  }
  animate(0);

  // The rest stands still. It is drawn as it is rather than flattened into a
  // picture: that took a chain of render targets before the first frame.
  auto still = std::make_shared<rt::DisplayObjectContainer>();
  addChild(still);

  const double s = scale;
  auto headline = makeLabel(kit.text(), kPromoHeadline, textStyle(kHeadingSize * s, palette::kCream));
  headline->x = std::round((width - headline->width()) / 2);
  headline->y = std::round(height * 0.36 - headline->height() / 2);
  rt::DropShadowFilter lift;
  lift.distance = 2 * s;
  lift.angle = 90;
  lift.alpha = 0.6;
  lift.blurX = lift.blurY = 6 * s;
  still->addChild(textShadow(kit.renderer(), kit.text(), *headline, lift));
  still->addChild(headline);

  rt::Shape rule;
  const double ruleW = std::min(headline->width(), 160 * s);
  rule.fill(
      roundedRect(std::round((width - ruleW) / 2), headline->y + headline->height() + 8 * s, ruleW, 3 * s, 1.5 * s),
      0xFF000000 | palette::kGold);
  still->addChild(kit.painted(rule));
  headlineBottom_ = headline->y + headline->height() + 12 * s;

  // A few balls resting on the felt at the lower left and right.
  const double r = 14 * s;
  struct BallSpot {
    double x, y;
    int id, rollPicture;  // the cue ball shows its far side (picture 0): no spot
    double roll;
  };
  const BallSpot balls[] = {
      {0.09, 0.83, 0, 0, 0}, {0.16, 0.90, 1, 20, -30}, {0.86, 0.88, 6, 24, 25}, {0.92, 0.79, 4, 22, 160}};
  for (const BallSpot& b : balls) {
    auto ball = poolBall(kit, r, b.id, b.rollPicture, b.roll);
    ball->x = std::round(b.x * width);
    ball->y = std::round(b.y * height);
    still->addChild(ball);
  }
}

void PromoArt::animate(long frame) {
  for (const Light& l : lights_) {
    const double t = frame / 60.0 * l.speed * 2 * core::kPi;
    l.picture->x = l.homeX + l.reachX * std::sin(t + l.phase) - l.radius;
    l.picture->y = l.homeY + l.reachY * std::cos(t * 0.8 + l.phase) - l.radius;
  }
}

}  // namespace serviceview
