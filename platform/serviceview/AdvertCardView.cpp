/*
 * Draws the house advert's card: the art, a countdown ring with the seconds inside it, and a
 * caption. build() lays everything out for a stage size, and tick() then reads the time left from
 * the advert, so the view keeps no clock of its own. build() has to come first, as it creates the
 * ring and label that tick() updates.
 */
#include "serviceview/AdvertCardView.h"

#include <algorithm>
#include <cmath>

#include "rt/Shape.h"
#include "rt/TextField.h"
#include "services/HouseAdvert.h"
#include "serviceview/PromoArt.h"
#include "serviceview/Style.h"

namespace serviceview {

AdvertCardView::AdvertCardView(Kit& kit, const services::HouseAdvert& advert) : PromoCardOf(kit, advert) {
  name = "houseAdvertCard";
}

void AdvertCardView::build(double stageW, double stageH, bool fresh) {
  scale_ = contentScale(stageW, stageH, 640, 390);
  const double s = scale_;
  buildArt(stageW, stageH, s, 10);

  ringR_ = 22 * s;
  ringX_ = std::round(stageW / 2);
  ringY_ = std::round(art().headlineBottom() + 24 * s + ringR_);
  ring_ = std::make_shared<rt::Bitmap>();
  addChild(ring_);
  count_ = makeLabel(text(), "", textStyle(kHeadingSize * s, palette::kCream));
  addChild(count_);

  auto caption = makeLabel(text(), "The game starts in a moment", textStyle(kTextSize * s, palette::kCream));
  caption->alpha = 0.8;
  caption->x = std::round((stageW - caption->width()) / 2);
  caption->y = std::round(ringY_ + ringR_ + 10 * s);
  addChild(caption);

  // The ring runs down from whatever was left when the card first showed.
  if (fresh) firstRemaining_ = advert_->remainingSeconds();
  // Matches no count of 0 or more, so the next tick() fills the new, empty label.
  shownSeconds_ = -1;
}

void AdvertCardView::tick() {
  PromoCardView::tick();
  const double left = advert_->remainingSeconds();
  drawRing(firstRemaining_ > 0 ? std::clamp(left / firstRemaining_, 0.0, 1.0) : 0.0);
  // Rounded up, so 4.2 seconds shows 5. The small subtraction keeps 3.0000000001 from showing as
  // 4.
  const int seconds = int(std::ceil(left - 1e-9));
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    count_->setText(std::to_string(seconds));
    count_->x = std::round(ringX_ - count_->width() / 2);
    count_->y = std::round(ringY_ - count_->height() / 2);
  }
}

// The track, then the arc of time left, clockwise from twelve o'clock; drawn
// on the CPU (it changes every frame, but is small).
void AdvertCardView::drawRing(double fraction) {
  rt::Shape ring;
  const double thick = 4 * scale_;
  gfx::Path track;
  track.circle(ringX_, ringY_, ringR_, 72);
  ring.fill(track, 0x55000000);
  ring.stroke(track, thick, 0x33FFFFFF);
  if (fraction > 0) ring.stroke(arc(fraction), thick, 0xFF000000 | palette::kGold);
  kit().paint(ring, *ring_);
}

gfx::Path AdvertCardView::arc(double fraction) const {
  gfx::Path arc;
  // Half the time left gives 36 steps, ending at the bottom of the ring. A fraction of 0.01 would
  // give 0 steps and a division by zero below, hence the minimum of 2.
  const int steps = std::max(2, int(72 * fraction));
  for (int i = 0; i <= steps; ++i) {
    const double a = -core::kPi / 2 + 2 * core::kPi * fraction * i / steps;
    const double px = ringX_ + ringR_ * std::cos(a), py = ringY_ + ringR_ * std::sin(a);
    if (i == 0)
      arc.moveTo(px, py);
    else
      arc.lineTo(px, py);
  }
  return arc;
}

}  // namespace serviceview
