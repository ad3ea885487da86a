#include "serviceview/InterstitialCardView.h"

#include <cmath>

#include "services/LocalInterstitial.h"
#include "serviceview/PanelButton.h"
#include "serviceview/PromoArt.h"
#include "serviceview/Style.h"

namespace serviceview {

InterstitialCardView::InterstitialCardView(Kit& kit, services::LocalInterstitial& advert)
    : ServiceView(kit), advert_(&advert) {
  name = "interstitialCard";
}

bool InterstitialCardView::wanted() const { return advert_->cardVisible(); }

void InterstitialCardView::build(double stageW, double stageH, bool fresh) {
  if (fresh) frame_ = 0;
  // The device canvas is 640x375 before it is scaled to the screen.
  const double s = contentScale(stageW, stageH, 640, 375);

  art_ = std::make_shared<PromoArt>(kit(), stageW, stageH, s);
  addChild(art_);

  auto tag = makeLabel(text(), "Advertisement", textStyle(kTextSize * s, palette::kCream));
  tag->alpha = 0.6;
  tag->x = 12 * s;
  tag->y = 12 * s;
  addChild(tag);

  auto pitch = makeLabel(text(), "Another frame? The table is ready.", textStyle(kTextSize * s, palette::kCream));
  pitch->alpha = 0.85;
  pitch->x = std::round((stageW - pitch->width()) / 2);
  pitch->y = std::round(art_->headlineBottom() + 14 * s);
  addChild(pitch);

  // Hiding is the stand-in's business: it reports closed, and the card goes
  // when the stand-in says it is no longer shown.
  const double d = 36 * s;
  auto close = PanelButton::make(text(), "", d, d, PanelButton::Look::Close, [this] {
    if (advert_) advert_->hide();
  });
  close->name = "closeButton";
  close->x = std::round(stageW - d - 10 * s);
  close->y = std::round(10 * s);
  addChild(close);
}

void InterstitialCardView::tick() { art_->animate(frame_++); }

}  // namespace serviceview
