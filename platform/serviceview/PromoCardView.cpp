/*
 * Lays the advert tag over freshly made art, then moves that art's lights on each tick.
 */
#include "serviceview/PromoCardView.h"

#include "serviceview/PromoArt.h"
#include "serviceview/Style.h"

namespace serviceview {

void PromoCardView::buildArt(double stageW, double stageH, double scale, double tagTop) {
  art_ = std::make_shared<PromoArt>(kit(), stageW, stageH, scale);
  addChild(art_);
  auto tag = makeLabel(text(), "Advertisement", textStyle(kTextSize * scale, palette::kCream));
  tag->alpha = 0.6;
  tag->x = 12 * scale;
  tag->y = tagTop * scale;
  addChild(tag);
}

// Needs buildArt() first, which leaves frame_ alone, so rebuilt lights carry on.
void PromoCardView::tick() { art_->animate(frame_++); }

}  // namespace serviceview
